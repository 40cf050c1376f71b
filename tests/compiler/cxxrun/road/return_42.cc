// Does nothing except end the program with exit status 42.
int main() { return 42; }
