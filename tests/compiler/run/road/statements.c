/* Statements without calls: blocks, if/else chains, loops with break and
   continue, goto, switch with dense, sparse and range cases, and the
   value of each checked through the exit status. */
static int counter;

static int classify(int x) {
  switch (x) {
    case 1: return 10;
    case 2: return 20;
    case 3: return 30;
    case 4: return 40;
    case 5: return 50;
    case 7: return 70;
    default: return -1;
  }
}

static int sparse(int x) {
  switch (x) {
    case -100: return 1;
    case 3: return 2;
    case 1000: return 3;
    case 1 << 20: return 4;
    default: return 0;
  }
}

static int ranges(int c) {
  switch (c) {
    case 'a' ... 'z': return 1;
    case 'A' ... 'Z': return 2;
    case '0' ... '9': return 3;
    case '\n': return 4;
    default: return 5;
  }
}

int main(void) {
  /* Each failed check sets its own bit in bad, so the exit status tells which ones failed; all
     eight bits together make 255, which still fits in an exit status. */
  int i, j, sum = 0, bad = 0;
  for (i = 0; i < 10; i++) {
    if (i == 3) continue;
    if (i == 8) break;
    sum += i;
  }
  /* 3 is skipped by continue and the loop breaks before adding 8, leaving 25. */
  if (sum != 0 + 1 + 2 + 4 + 5 + 6 + 7) bad |= 1;

  i = 0;
  while (1) {
    if (++i > 5) break;
  }
  /* The increment comes before the test, so the loop leaves with 6, not 5. */
  if (i != 6) bad |= 2;

  j = 0;
  do {
    j += 2;
  } while (j < 7);
  if (j != 8) bad |= 4;

  i = 0;
again:
  i++;
  if (i < 4) goto again;
  if (i != 4) bad |= 8;

  for (i = 0, sum = 0; i <= 8; i++) sum += classify(i);
  /* The calls with 0, 6 and 8 match no case and give -1 each, hence the 3 subtracted. */
  if (sum != 10 + 20 + 30 + 40 + 50 + 70 - 3) bad |= 16;
  if (sparse(-100) != 1 || sparse(3) != 2 || sparse(1000) != 3 || sparse(1 << 20) != 4 || sparse(5) != 0)
    bad |= 32;
  if (ranges('q') != 1 || ranges('Q') != 2 || ranges('7') != 3 || ranges('\n') != 4 || ranges('#') != 5)
    bad |= 64;

  {
    /* The inner k hides this one only within its block: counter gains 4, then 3. */
    int k = 3;
    {
      int k = 4;
      counter += k;
    }
    counter += k;
  }
  if (counter != 7) bad |= 128;

  if (bad == 0) {
    sum = 1;
  } else if (bad < 4) {
    sum = 2;
  } else {
    sum = 3;
  }
  return sum == 1 ? 0 : bad;
}
