// Class templates derived from class templates whose members, the destructor
// among them, are defined outside the class: the implicit destructor of the
// derived instance is what uses the base instance's destructor.
extern "C" int printf(const char *, ...);

template <class T> struct Node {
  T value;
  Node *next;
  Node(T v, Node *n) : value(v), next(n) {}
};

template <class T> class List {
  Node<T> *head;
  int count;
public:
  List() : head(0), count(0) { }
  ~List();
  void add(T v) { head = new Node<T>(v, head); count++; }
  T sum() const;
  int length() const { return count; }
  List &operator<<(T v) { add(v); return *this; }
};


template <class T> List<T>::~List() {
  while (head) {
    Node<T> *n = head->next;
    delete head;
    head = n;
  }

}

template <class T> T List<T>::sum() const {
  T s = T();
  for (Node<T> *n = head; n; n = n->next) s = s + n->value;
  return s;
}

template <class T> struct Counted : List<T> {
  int extra;
  Counted() : extra(100) {}
  int total() { return this->length() + extra; }
};

struct Money {
  int cents;
  Money() : cents(0) {}
  Money(int c) : cents(c) {}
  Money operator+(const Money &o) const { return Money(cents + o.cents); }
};

template <class T> void swap_them(T &a, T &b) { T t = a; a = b; b = t; }

int main() {
  int result = 0;
  {
    List<int> a;
    a << 1 << 2 << 3;
    List<Money> m;
    m << Money(150) << Money(275);
    Counted<long> c;
    c.add(5);
    c.add(6);
    printf("%d %d %ld %d %d\n", a.sum(), m.sum().cents, c.sum(), c.total(), 0);
    int x = 1, y = 2;
    swap_them(x, y);
    double p = 1.5, q = 2.5;
    swap_them(p, q);
    printf("%d %d %g %g\n", x, y, p, q);
    result = 0;
  }
  printf("%d %d\n", result, 0);
  return 0;
}
