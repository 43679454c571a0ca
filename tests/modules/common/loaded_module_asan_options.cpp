// This suite links the modules' own code to test it directly and also loads
// the module libraries, which carry the same code: every global of a module
// is then defined twice, identically, and AddressSanitizer's default check
// reports each as a violation of the one-definition rule. Here it reports
// only two definitions of different sizes, the violation that can hurt.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() { return "detect_odr_violation=1"; }
#endif
