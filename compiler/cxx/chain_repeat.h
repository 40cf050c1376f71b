// The length of a chain of nodes that may lead round in a circle after
// errors (a class named inside itself): how many distinct nodes a walk
// meets before it would meet one again, found without remembering them.
#pragma once

#include <cstddef>

#include "compiler/core/tree.h"

namespace compiler {

// The number of distinct nodes of the chain that starts at FIRST, NEXT
// giving each node's successor (null at the end of the chain): every node
// when none repeats, else the nodes up to the first one met again. NEXT
// must give the same successor each time it is asked.
template <class Next>
std::size_t distinct_chain_length(tree first, Next next) {
  if (!first) return 0;
  // The length of the circle, if there is one: a hare that moves ahead and
  // a tortoise that jumps to it at every power of two.
  std::size_t power = 1, circle = 1, length = 1;
  tree tortoise = first, hare = next(first);
  while (hare != tortoise) {
    if (!hare) return length;
    if (power == circle) {
      tortoise = hare;
      power *= 2;
      circle = 0;
    }
    hare = next(hare);
    circle++;
    length++;
  }
  // The nodes before the circle: two walkers a circle apart meet at its
  // first node.
  tortoise = hare = first;
  for (std::size_t i = 0; i < circle; i++) hare = next(hare);
  std::size_t lead = 0;
  while (tortoise != hare) {
    tortoise = next(tortoise);
    hare = next(hare);
    lead++;
  }
  return lead + circle;
}

}  // namespace compiler
