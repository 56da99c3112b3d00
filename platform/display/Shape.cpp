/*
 * Draws and hit-tests vector art through one cached raster, which both paths drop once the
 * drawing's version differs from the one last seen.
 */
#include "platform/display/Shape.h"

namespace platform {

void Shape::renderContent(Canvas& canvas, const Matrix& toCanvas, const ColorTransform& color,
                          bool smoothing) {
    if (_graphics.empty()) return;
    if (_cachedVersion != _graphics.version()) {
        _cache.invalidate();
        _cachedVersion = _graphics.version();
    }
    _cache.draw(canvas, toCanvas, color, smoothing, _graphics.bounds(), _graphics);
}

bool Shape::hitTestLocal(Point local, bool shape) const {
    // The plain box test needs no raster, so it leaves the cache alone.
    if (!shape) return _graphics.bounds().contains(local);
    if (_cachedVersion != _graphics.version()) {
        _cache.invalidate();
        _cachedVersion = _graphics.version();
    }
    return _cache.covers(local, _graphics.bounds(), _graphics);
}

}  // namespace platform
