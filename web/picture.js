// SPDX-License-Identifier: GPL-3.0-or-later
// The window's picture on its canvas. The program's surface keeps the picture at the
// device pixels its run started with; the canvas follows the screen's device pixels as
// they change (a page zoomed, a tablet turned and fitted again), and shows the surface
// on them, pixel for pixel while the two agree and scaled to the nearest pixel, as the
// desktop's window blits it, where they do not.
export function pictureOn(canvas, pixelRatio) {
    const kept = document.createElement('canvas');
    const keptContext = kept.getContext('2d');
    const context = canvas.getContext('2d');
    const [width, height] = [canvas.width, canvas.height]; // the window's CSS pixels

    const show = (x, y, w, h) => {
        const scale = canvas.width / kept.width;
        const [left, top] = [Math.floor(x * scale), Math.floor(y * scale)];
        const [right, bottom] = [Math.ceil((x + w) * scale), Math.ceil((y + h) * scale)];
        if (scale === 1) {
            context.putImageData(keptContext.getImageData(x, y, w, h), x, y);
            return;
        }
        context.imageSmoothingEnabled = false;
        context.clearRect(left, top, right - left, bottom - top);
        context.drawImage(kept, left / scale, top / scale, (right - left) / scale, (bottom - top) / scale,
            left, top, right - left, bottom - top);
    };
    const fit = () => {
        const ratio = pixelRatio();
        const [w, h] = [Math.round(width * ratio), Math.round(height * ratio)];
        if (canvas.width === w && canvas.height === h)
            return;
        canvas.width = w;
        canvas.height = h;
        if (kept.width)
            show(0, 0, kept.width, kept.height);
    };
    const following = new AbortController();
    window.addEventListener('resize', fit, { signal: following.signal });
    window.visualViewport?.addEventListener('resize', fit, { signal: following.signal });

    return {
        // The canvas left for a new run's.
        stop: () => following.abort(),
        // A new surface of `w` x `h` device pixels, empty.
        start(w, h) {
            kept.width = w;
            kept.height = h;
            canvas.width = w;
            canvas.height = h;
            fit();
        },
        // Straight RGBA pixels of the surface, a rectangle of it at (x, y).
        put(pixels, x, y, w, h) {
            keptContext.putImageData(new ImageData(pixels, w, h), x, y);
            show(x, y, w, h);
        },
    };
}
