// Initialisers digested at file scope and in functions: scalars in
// braces, character arrays from strings (sized by them and larger), nested
// arrays with and without inner braces, addresses of statics as constants,
// and a local array filled from a list.
int one = {1};
char word[] = "four";
char padded[8] = "ab";
int grid[2][3] = {{1, 2, 3}, {4, 5, 6}};
int flat[2][2] = {7, 8, 9, 10};
int partial[4] = {1, 2};
int *where = &grid[1][0];
const char *names[] = {"a", "bc", "def"};
int main() {
  int local[3] = {one, one + 1, one + 2};
  short small = {5};
  int r = 0;
  if (sizeof word == 5 && word[3] == 'r') r += 1;
  if (padded[1] == 'b' && padded[7] == 0) r += 2;
  if (grid[1][2] == 6 && flat[1][0] == 9) r += 4;
  if (partial[1] == 2 && partial[3] == 0) r += 8;
  if (*where == 4 && names[2][1] == 'e') r += 16;
  if (local[2] == 3 && small == 5) r += 32;
  return r == 63 ? 42 : r;
}
