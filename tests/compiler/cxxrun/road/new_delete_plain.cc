// new and delete of plain types: one object with an initialiser, an array
// without cookie, and delete of a null pointer.
int main() {
  int *p = new int(5);
  int *q = new int[4];
  for (int i = 0; i < 4; i++) q[i] = i * 3;
  int sum = *p + q[3];
  delete p;
  delete[] q;
  int *none = 0;
  delete none;
  return sum == 14 ? 42 : 1;
}
