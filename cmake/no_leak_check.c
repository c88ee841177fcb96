/* Linked into the build-time generators of a sanitizer build: no leak check at exit. */
const char* __asan_default_options(void);
const char* __asan_default_options(void) {
    return "detect_leaks=0";
}
