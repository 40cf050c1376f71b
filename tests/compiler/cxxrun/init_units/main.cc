// Adds up what the units' initialisers pass before main checks it.
int total, notes;
int note(int value) {
  total += value;
  notes++;
  return value;
}
int main() { return notes == 2 && total == 14 + 18 ? 0 : 1; }
