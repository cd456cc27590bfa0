// In a build with the address sanitizer, its leak checker's walk of the
// thread-local blocks of loaded plugins (Qt's platform plugin, iconv's
// code-page modules) can misread their headers with this C library and
// crash the program at exit after its work is done; where blocks land
// decides which run trips it. Without the sanitizer nothing calls this.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
