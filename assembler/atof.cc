// Floating-point literals: a decimal literal is converted exactly with
// multi-precision integers (no host floating point) and packed, correctly
// rounded, into IEEE single or double or the x87 extended format as 16-bit
// words, most significant first.
#include <cstring>
#include <vector>

#include "assembler/as.h"

namespace assembler {

namespace {

struct bignum {
  std::vector<uint32_t> w;  // little-endian 32-bit words

  bool zero() const {
    for (uint32_t x : w)
      if (x) return false;
    return true;
  }
  void trim() {
    while (!w.empty() && w.back() == 0) w.pop_back();
  }
  int bits() const {
    for (int i = static_cast<int>(w.size()) - 1; i >= 0; i--)
      if (w[i]) return i * 32 + 32 - __builtin_clz(w[i]);
    return 0;
  }
  bool bit(int n) const {
    size_t i = n / 32;
    return i < w.size() && ((w[i] >> (n % 32)) & 1);
  }
  void mul_add(uint32_t m, uint32_t a) {
    uint64_t carry = a;
    for (uint32_t &x : w) {
      uint64_t v = static_cast<uint64_t>(x) * m + carry;
      x = static_cast<uint32_t>(v);
      carry = v >> 32;
    }
    if (carry) w.push_back(static_cast<uint32_t>(carry));
  }
  void shift_left(int n) {
    int words = n / 32, bits_ = n % 32;
    if (bits_) {
      uint32_t carry = 0;
      for (uint32_t &x : w) {
        uint32_t next = x >> (32 - bits_);
        x = (x << bits_) | carry;
        carry = next;
      }
      if (carry) w.push_back(carry);
    }
    w.insert(w.begin(), words, 0);
  }
  int compare(const bignum &o) const {
    size_t n = std::max(w.size(), o.w.size());
    for (size_t i = n; i-- > 0;) {
      uint32_t a = i < w.size() ? w[i] : 0, b = i < o.w.size() ? o.w[i] : 0;
      if (a != b) return a < b ? -1 : 1;
    }
    return 0;
  }
  void subtract(const bignum &o) {
    int64_t borrow = 0;
    for (size_t i = 0; i < w.size(); i++) {
      int64_t v = static_cast<int64_t>(w[i]) - (i < o.w.size() ? o.w[i] : 0) - borrow;
      borrow = v < 0;
      w[i] = static_cast<uint32_t>(v);
    }
    trim();
  }
};

// Quotient of A by B; *REMAINDER_NONZERO tells whether anything was left.
bignum divide(const bignum &a, const bignum &b, bool *remainder_nonzero) {
  bignum q, r;
  for (int i = a.bits() - 1; i >= 0; i--) {
    r.shift_left(1);
    if (a.bit(i)) {
      if (r.w.empty()) r.w.push_back(0);
      r.w[0] |= 1;
    }
    r.trim();
    q.shift_left(1);
    if (r.compare(b) >= 0) {
      r.subtract(b);
      if (q.w.empty()) q.w.push_back(0);
      q.w[0] |= 1;
    }
  }
  q.trim();
  *remainder_nonzero = !r.zero();
  return q;
}

// One conversion: the target format and where its words go.
struct float_conversion {
  int precision, exponent_bits, word_count;
  bool extended;  // the x87 format: an explicit integer bit, no hidden one
  bool negative;
  int bias, max_field;
  uint16_t *words;
};

// The format a kind letter names; false for an unknown letter.
bool choose_format(int kind, float_conversion &c) {
  switch (kind) {
    case 'f': case 'F': case 's': case 'S': c.precision = 24; c.exponent_bits = 8; c.word_count = 2; break;
    case 'd': case 'D': case 'r': case 'R': c.precision = 53; c.exponent_bits = 11; c.word_count = 4; break;
    case 'x': case 'X': case 'e': case 'E': case 'p': case 'P':
      c.precision = 64; c.exponent_bits = 15; c.word_count = 5; break;
    default: return false;
  }
  c.extended = c.word_count == 5;
  c.bias = (1 << (c.exponent_bits - 1)) - 1;
  c.max_field = (1 << c.exponent_bits) - 1;
  return true;
}

// The words stored for a number that cannot be made: COUNT words, the
// first 0x7fff and the rest all ones.
void store_invalid(uint16_t *words, int count) {
  words[0] = 0x7fff;
  for (int k = 1; k < count; k++) words[k] = 0xffff;
}

void report_invalid(const float_conversion &c) {
  report_error("cannot create floating-point number");
  store_invalid(c.words, c.word_count);
}

// Packs sign, exponent FIELD and MANTISSA (without the hidden bit unless
// extended) into the words, most significant first.
void pack(const float_conversion &c, int field, const bignum &mantissa) {
  int mbits = c.extended ? 64 : c.precision - 1;
  int total = c.word_count * 16;
  std::vector<int> out(total, 0);
  out[0] = c.negative;
  for (int k = 0; k < c.exponent_bits; k++) out[1 + k] = (field >> (c.exponent_bits - 1 - k)) & 1;
  for (int k = 0; k < mbits; k++) out[1 + c.exponent_bits + k] = mantissa.bit(mbits - 1 - k);
  for (int k = 0; k < c.word_count; k++) {
    uint16_t v = 0;
    for (int b = 0; b < 16; b++) v = static_cast<uint16_t>((v << 1) | out[k * 16 + b]);
    c.words[k] = v;
  }
}

// "inf", "infinity" or "nan" at P (any case): stores the value and returns
// the text after it, or null when P holds none of them.
const char *read_special(const float_conversion &c, const char *p) {
  if (!(strncasecmp(p, "inf", 3) == 0 || strncasecmp(p, "nan", 3) == 0)) return nullptr;
  bool nan = (p[0] | 0x20) == 'n';
  p += 3;
  if (!nan && strncasecmp(p, "inity", 5) == 0) p += 5;
  uint16_t *words = c.words;
  for (int k = 0; k < c.word_count; k++) words[k] = 0;
  if (nan) {
    if (c.extended) {
      words[0] = 0xffff;
      words[1] = 0xc000;
    } else {
      store_invalid(words, c.word_count);
    }
  } else {
    words[0] = c.extended ? 0x7fff : c.word_count == 2 ? 0x7f80 : 0x7ff0;
    if (c.negative) words[0] |= 0x8000;
    if (c.extended) words[1] = 0x8000;
  }
  return p;
}

// The digits of a decimal literal at P as an integer, the power of ten it
// is to be scaled by, and the text after it; an exponent too large to keep
// sets *ERROR_CODE to 2.
const char *read_decimal(const char *p, bignum &digits, int &decimal_exponent, int *error_code) {
  bool any = false;
  while (*p >= '0' && *p <= '9') {
    digits.mul_add(10, *p++ - '0');
    any = true;
  }
  if (*p == '.') {
    p++;
    while (*p >= '0' && *p <= '9') {
      digits.mul_add(10, *p++ - '0');
      decimal_exponent--;
      any = true;
    }
  }
  if (any && (*p == 'e' || *p == 'E')) {
    const char *q = p + 1;
    bool eneg = false;
    if (*q == '+' || *q == '-') eneg = *q++ == '-';
    if (*q >= '0' && *q <= '9') {
      long e = 0;
      while (*q >= '0' && *q <= '9') {
        if (e < 100000) e = e * 10 + (*q - '0');
        q++;
      }
      if (e > 8191) *error_code = 2;
      decimal_exponent += eneg ? -static_cast<int>(e) : static_cast<int>(e);
      p = q;
    }
  }
  digits.trim();
  return p;
}

// DIGITS * 10^DECIMAL_EXPONENT as an integer Q times 2^BINARY_SCALE, with
// enough bits in Q for the format and its rounding.
bignum scale_to_binary(const float_conversion &c, const bignum &digits, int decimal_exponent,
                       int &binary_scale) {
  bignum q;
  binary_scale = 0;
  if (decimal_exponent >= 0) {
    q = digits;
    for (int k = 0; k < decimal_exponent; k++) q.mul_add(10, 0);
    return q;
  }
  bignum d;
  d.w = {1};
  for (int k = 0; k < -decimal_exponent; k++) d.mul_add(10, 0);
  int shift = c.precision + 3 + d.bits() - digits.bits();
  if (shift < 0) shift = 0;
  bignum n = digits;
  n.shift_left(shift);
  bool sticky = false;
  q = divide(n, d, &sticky);
  binary_scale = -shift;
  return q;
}

// Q rounded to the KEEP significant bits the exponent field allows (a half
// or more rounds up); a carry into a new bit raises FIELD.
bignum round_mantissa(const bignum &q, int keep, int &field) {
  int qbits = q.bits();
  int drop = qbits - keep;
  bignum m;
  if (keep <= 0) {
    m.w = {0};
    drop = qbits;
  }
  if (drop <= 0) {
    m = q;
    m.shift_left(-drop);
    return m;
  }
  bool half = q.bit(drop - 1);
  m.w.assign((qbits + 31) / 32 + 1, 0);
  for (int k = drop; k < qbits; k++)
    if (q.bit(k)) m.w[(k - drop) / 32] |= 1u << ((k - drop) % 32);
  if (half) m.mul_add(1, 1);
  if (m.bits() > std::max(keep, 1)) {
    // Rounding carried into a new bit.
    field++;
    bignum shifted;
    shifted.w.assign(m.w.size(), 0);
    for (int k = 1; k < m.bits(); k++)
      if (m.bit(k)) shifted.w[(k - 1) / 32] |= 1u << ((k - 1) % 32);
    m = shifted;
  }
  return m;
}

}  // namespace

const char *atof_ieee(const char *text, int kind, uint16_t *words, int *error_code) {
  float_conversion c{};
  c.words = words;
  if (!choose_format(kind, c)) {
    report_error("cannot create floating-point number");
    store_invalid(words, 5);
    return nullptr;
  }
  const char *p = text;
  if (*p == '+' || *p == '-') c.negative = *p++ == '-';
  if (const char *after = read_special(c, p)) return after;
  bignum digits;
  int decimal_exponent = 0;
  p = read_decimal(p, digits, decimal_exponent, error_code);
  if (digits.zero()) {
    pack(c, 0, bignum());
    return p;
  }
  if (*error_code == 2 && decimal_exponent > 0) {
    report_invalid(c);
    return p;
  }
  int binary_scale;
  bignum q = scale_to_binary(c, digits, decimal_exponent, binary_scale);
  // The value lies in [2^exponent, 2^(exponent+1)).
  int exponent = q.bits() - 1 + binary_scale;
  int field = exponent + c.bias;
  int keep = field <= 0 ? c.precision - 1 + field : c.precision;
  bignum m = round_mantissa(q, keep, field);
  if (field >= c.max_field) {
    report_invalid(c);
    return p;
  }
  if (field <= 0) {
    // Denormal: the stored exponent field is 0 (the extended format keeps
    // the explicit integer bit clear).
    pack(c, 0, m);
    return p;
  }
  if (!c.extended) {
    // Drop the hidden bit.
    int top = c.precision - 1;
    if (m.bit(top)) m.w[top / 32] &= ~(1u << (top % 32));
  }
  pack(c, field, m);
  return p;
}

}  // namespace assembler
