// Defaults for the sanitizer runtimes of the test programs: leaks that live
// inside system libraries are not ours to free.
extern "C" {
// The leak checker's walk of the thread-local blocks of loaded plugins (Qt's
// platform plugin, iconv's code-page modules) misreads their headers with this
// C library now and then and crashes at exit after every test has passed;
// which run trips it depends only on where blocks happen to land.
const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\n"
         "leak:libQt6\n"
         "leak:libdbus\n"
         "leak:libglib\n";
}
}
