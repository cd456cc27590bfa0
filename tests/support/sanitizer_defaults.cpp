// Defaults for the sanitizer runtimes of the test programs: leaks that live
// inside system libraries are not ours to free.
extern "C" {
const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\n"
         "leak:libQt6\n"
         "leak:libdbus\n"
         "leak:libglib\n";
}
}
