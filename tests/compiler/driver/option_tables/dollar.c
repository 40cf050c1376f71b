/* Needs dollar signs accepted in identifiers; the exit status is 1. */
int a$b = 1;
int main() { return a$b; }
