// A shared library that is no module: it exports no entry point.
extern "C" int not_a_module_entry() {
    return 7;
}
