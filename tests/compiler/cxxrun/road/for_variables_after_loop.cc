// tarvek also: -O
// tarvek also: -O2
// tarvek also: -fno-for-scope
// tarvek also: -fno-for-scope -O2
// A for-statement's variables used after the loop, which the old scope rule
// allows (the default keeps them visible with a warning): each must keep
// its own storage as long as its name can be used, whatever later loops,
// blocks and declarations take. Scalars, variables whose address is taken,
// arrays, doubles, class objects and volatile ones; loops after loops,
// nested in a loop's body and followed by blocks of their own variables.
extern "C" int printf(const char *, ...);

static int fails;
static void check(int line, long got, long want) {
  if (got != want) {
    printf("line %d: got %ld want %ld\n", line, got, want);
    fails++;
  }
}
#define CHECK(e, v) check(__LINE__, (long)(e), (long)(v))

struct P {
  int x, y;
  P(int a) : x(a), y(a * 2) {}
};

static int two_loops() {
  int t = 0;
  for (int i = 0; i < 10; i++) t += i;
  for (int j = 0; j < 14; j++) t += 1;
  return t + i + j;
}

static int addresses() {
  for (int a = 0, *pa = &a; a < 5; a++) *pa += 0;
  for (int b = 100, *pb = &b; b < 103; b++) *pb += 0;
  return a * 1000 + *pa * 100 + b - *pb + (pa != pb);
}

static int arrays() {
  for (int k[3], n = 0; n < 3; n++) k[n] = n * n + 1;
  for (int m[3], r = 0; r < 3; r++) m[r] = 50 + r;
  return k[0] + k[1] * 10 + k[2] * 100 + m[2] * 1000 + n + r;
}

static double doubles() {
  for (double d = 0.5; d < 3; d += 1) {}
  for (double e = 10.25; e < 12; e += 1) {}
  return d * 100 + e;
}

static int objects() {
  for (P p(3); p.x < 6; p.x++) {}
  for (P q(40); q.x < 42; q.x++) {}
  return p.x * 10000 + p.y * 100 + q.x + q.y;
}

static int volatiles() {
  for (volatile int v = 1; v < 4; v++) {}
  for (volatile int w = 20; w < 21; w++) {}
  return v * 100 + w;
}

static int blocks_after() {
  for (int u = 0; u < 4; u++) {}
  int s;
  {
    int w1 = 7, w2 = 8, w3[4] = {1, 2, 3, 4};
    s = w1 + w2 + w3[3];
  }
  {
    double z = 2.5;
    s += (int)(z * 2);
  }
  return s * 100 + u;
}

static int nested() {
  int sum = 0;
  for (int o = 0; o < 3; o++) {
    for (int in = 0; in < o + 2; in++) sum += 1;
    for (int in2 = 10; in2 < 12; in2++) sum += 0;
    { int later = 1000; sum += later - 1000; }
    sum += in * 100 + in2;
  }
  return sum + o * 100000;
}

static int hidden_again() {
  for (int h = 0; h < 6; h++) {}
  int r = 0;
  {
    int h = 90;
    r = h;
  }
  for (int g = 30; g < 33; g++) {}
  return r * 10000 + h * 100 + g;
}

static int many() {
  for (int a1 = 0; a1 < 1; a1++) {}
  for (int a2 = 0; a2 < 2; a2++) {}
  for (int a3 = 0; a3 < 3; a3++) {}
  for (int a4 = 0; a4 < 4; a4++) {}
  for (int a5 = 0; a5 < 5; a5++) {}
  return a1 * 10000 + a2 * 1000 + a3 * 100 + a4 * 10 + a5;
}

int main() {
  CHECK(two_loops(), 45 + 14 + 10 + 14);
  CHECK(addresses(), 5000 + 500 + 103 - 103 + 1);
  CHECK(arrays(), 1 + 20 + 500 + 52000 + 3 + 3);
  CHECK(doubles() * 100, (350 + 12.25) * 100);
  CHECK(objects(), 60000 + 600 + 42 + 80);
  CHECK(volatiles(), 421);
  CHECK(blocks_after(), (7 + 8 + 4 + 5) * 100 + 4);
  CHECK(nested(), (2 + 3 + 4) + 3 * (0) + (200 + 12) + (300 + 12) + (400 + 12) + 300000);
  CHECK(hidden_again(), 900000 + 600 + 33);
  CHECK(many(), 12345);
  printf("%s\n", fails ? "failed" : "ok");
  return fails != 0;
}
