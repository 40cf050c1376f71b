// The lunnet program.

#include "preprocessor/preprocessor.h"

int main(int argc, char **argv) { return preprocessor::lunnet_main(argc, argv); }
