// wexbury: the linker.
namespace linker {
[[noreturn]] void linker_main(int argc, char **argv);
}

int main(int argc, char **argv) { linker::linker_main(argc, argv); }
