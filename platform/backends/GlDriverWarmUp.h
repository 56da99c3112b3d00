#pragma once

#include <thread>

namespace platform {

// Loads Mesa's GL driver on a thread of its own while the window opens: the driver and the
// compiler it links are the largest library the window's renderer loads, and loading it is the
// same work whichever thread does it. The file is the one Mesa itself loads (every Mesa driver
// is one library under many names), in the folder beside Mesa's own libraries or the first of
// LIBGL_DRIVERS_PATH; a machine without Mesa loads nothing. The object holds the library while
// it lives and lets it go when it goes, so a renderer that did not take it keeps nothing; it
// waits for its thread first.
class GlDriverWarmUp {
  public:
    GlDriverWarmUp();
    ~GlDriverWarmUp();
    GlDriverWarmUp(const GlDriverWarmUp&) = delete;
    GlDriverWarmUp& operator=(const GlDriverWarmUp&) = delete;

  private:
    void* _driver = nullptr;
    std::thread _loader;
};

}  // namespace platform
