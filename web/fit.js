// SPDX-License-Identifier: GPL-3.0-or-later
// The window keeps its designed size where the screen has room for it; on a smaller
// screen (a tablet held upright, a phone) the page is laid out wider than the screen,
// so that the browser shows it scaled down with the whole window in view both ways,
// keeping its shape; fitted again when the screen turns. Scaling the page rather than
// the window keeps the program's screen at the window's size in its own terms (Qt reads
// that size with the transforms of elements included, but draws at the device's pixel
// ratio times the page's scale) and lets the browser map a tap to the control under the
// finger. Desktop browsers ignore the page's layout width: a small window there scrolls.
export function fitWindow(screen) {
    const width = Number(screen.dataset.width);
    const height = Number(screen.dataset.height);
    screen.style.width = `${width}px`;
    screen.style.height = `${height}px`;
    const meta = document.querySelector('meta[name="viewport"]');
    const fit = () => {
        // The screen's size as held now: some browsers keep the upright size in
        // screen.width and screen.height whichever way the device is turned.
        const sides = [window.screen.width, window.screen.height].sort((a, b) => a - b);
        const type = window.screen.orientation?.type;
        const turned = type ? type.startsWith('landscape') : window.innerWidth > window.innerHeight;
        const [across, down] = turned ? [sides[1], sides[0]] : sides;
        const content = across >= width && down >= height ? 'width=device-width, initial-scale=1'
            : `width=${Math.max(width, Math.ceil(height * across / down))}`;
        if (meta.content !== content)
            meta.content = content;
    };
    fit();
    window.addEventListener('resize', fit);
    window.addEventListener('orientationchange', fit);
    window.screen.orientation?.addEventListener('change', fit);
    return fit;
}
