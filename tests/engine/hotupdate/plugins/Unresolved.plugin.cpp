// A library that needs a function its host does not have, as one built against a newer framework would.
__attribute__((visibility("default"))) void FunctionTheHostLacks();

extern "C" __attribute__((visibility("default"))) void CorvaneAssemblyEntry() {
    FunctionTheHostLacks();
}
