// SPDX-License-Identifier: GPL-3.0-or-later
// The window keeps its designed size where the page has room for it; on a smaller
// screen (a tablet held upright, a phone) it is scaled down to fit both ways, keeping
// its shape, and fitted again when the screen turns. The program's screen keeps the
// window's size, so the program itself never sees the scale: it draws at the device's
// pixel ratio, and the browser maps a tap to the control under the finger.
export function fitWindow(frame, screen) {
    const width = Number(screen.dataset.width);
    const height = Number(screen.dataset.height);
    screen.style.width = `${width}px`;
    screen.style.height = `${height}px`;
    const fit = () => {
        const viewport = window.visualViewport;
        const room = viewport ? [viewport.width * viewport.scale, viewport.height * viewport.scale]
            : [document.documentElement.clientWidth, document.documentElement.clientHeight];
        const scale = Math.min(1, room[0] / width, room[1] / height);
        screen.style.transform = scale < 1 ? `scale(${scale})` : '';
        frame.style.width = `${width * scale}px`;
        frame.style.height = `${height * scale}px`;
        frame.dataset.scale = String(scale);
    };
    fit();
    window.addEventListener('resize', fit);
    window.addEventListener('orientationchange', fit);
    return fit;
}
