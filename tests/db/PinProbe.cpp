// A shared object of its own for the module-pin test: loaded, pinned or
// not, and unloaded.
extern "C" __attribute__((visibility("default"))) int pesagemPinProbe()
{
    return 42;
}
