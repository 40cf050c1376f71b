// The lunnet C preprocessor. Other directories only start it.
#pragma once

namespace preprocessor {

// Runs lunnet over the command line and returns its exit status (0, or 33
// after any error); fatal conditions end the process with status 33.
int lunnet_main(int argc, char **argv);

}  // namespace preprocessor
