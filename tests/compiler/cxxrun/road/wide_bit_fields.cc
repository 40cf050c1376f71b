// tarvek also: -O2
// Bit-fields wider than their types: the layout takes the whole width, the
// value only the type's bits, and the neighbours keep their own bits.
extern "C" int printf(const char *, ...);

struct Wide {
  unsigned level : 33;
  unsigned next : 3;
  int low : 40;
  unsigned char c : 9;
  unsigned tail : 5;
  void bump() { level = level; level += 1; }
};

class Counter {
  unsigned level : 33;
public:
  Counter() : level(7) {}
  int bump() { level = level; return level++; }
};

int main() {
  Wide w;
  w.level = 0xfffffffeu;
  w.next = 5;
  w.low = -3;
  w.c = 200;
  w.tail = 17;
  w.bump();
  printf("%u %u %d %u %u\n", w.level, w.next, w.low, w.c, w.tail);
  w.bump();
  printf("%u %u %d %u %u\n", w.level, w.next, w.low, w.c, w.tail);
  w.c = w.c + 100;
  w.low = w.low * 1000;
  printf("%u %u %d %u %u\n", w.level, w.next, w.low, w.c, w.tail);
  Counter k;
  int a = k.bump();
  int b = k.bump();
  printf("%d %d\n", a, b);
  return 0;
}
