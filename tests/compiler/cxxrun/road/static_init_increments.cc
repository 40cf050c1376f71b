// Initialisers of file-scope objects with post-increments: the increments
// happen as each object is initialised.
int i = 4;
int a = i++;
int b = i++ + i++;
int main() { return i * 10 + a; }
