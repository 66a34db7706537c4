// A plug-in file without the entry point the adaptor looks for.
extern "C" __attribute__((visibility("default"))) int AddCustomAOChannel() {
    return 0;
}
