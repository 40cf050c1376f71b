// morvin, the C compiler proper.
#include "compiler/driver/toplev.h"

int main(int argc, char **argv) { compiler::toplev_main(argc, argv); }
