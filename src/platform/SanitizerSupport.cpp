// Built into every program of the sanitizer build only.
//
// Mesa's software GL driver, loaded when a window gets a renderer, keeps a
// few allocations until exit and is unloaded before the leak check runs, so
// its leaks show without a module name and cannot be suppressed by name.
// Keeping the driver's libraries loaded lets the suppressions below match.
#include <dlfcn.h>

extern "C" const char *__lsan_default_suppressions() {
  return "leak:swrast_dri.so\n"
         "leak:libEGL_mesa.so\n"
         "leak:libGLX_mesa.so\n"
         "leak:libglapi.so\n"
         "leak:libGLdispatch.so\n"
         "leak:libEGL.so\n"
         "leak:libLLVM\n"
         "leak:libfontconfig.so\n"
         "leak:libdbus-1.so\n";
}

namespace {
__attribute__((constructor)) void keepGraphicsDriversLoaded() {
  const char *libraries[] = {
      "libEGL.so.1", "libEGL_mesa.so.0", "libglapi.so.0", "libGLdispatch.so.0",
      "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
  };
  for (const char *library : libraries) dlopen(library, RTLD_LAZY | RTLD_NODELETE);
}
}  // namespace
