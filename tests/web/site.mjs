// What the browser tests share: the site served as any static server serves
// it, the form's geometry, the keys of the exercise's pass, and pictures of
// the canvas compared with ImageMagick.

import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { once } from 'node:events';
import { mkdirSync, mkdtempSync } from 'node:fs';
import net from 'node:net';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { fileURLToPath } from 'node:url';

export const top = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const webBuild = process.env.WEB_BUILD_DIR ?? path.join(top, 'build-web');
export const site = path.join(webBuild, 'site');
export const floorSite = path.join(webBuild, 'floor-site');
export const desktopPictures = path.join(webBuild, 'desktop-pictures');

// What a headless Chromium needs on this kind of machine: no sandbox as root,
// and nothing that calls out to Google's servers.
export const chromiumArguments = ['--no-sandbox', '--disable-gpu', '--disable-quic',
    '--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync'];

// The form, menu bar included, in CSS pixels; the menu bar's height.
export const form = { width: 742, height: 510, menuBar: 19 };

export function scratch(name) {
    const dir = mkdtempSync(path.join(tmpdir(), `tulvo-web-${name}-`));
    mkdirSync(dir, { recursive: true });
    return dir;
}

export async function freePort() {
    const server = net.createServer();
    server.listen(0, '127.0.0.1');
    await once(server, 'listening');
    const { port } = server.address();
    server.close();
    await once(server, 'close');
    return port;
}

// The folder served by Python's own static server on 127.0.0.1, as the README
// tells a user to serve it: nothing but files.
export async function serve(folder) {
    const port = await freePort();
    const server = spawn('python3', ['-m', 'http.server', '--bind', '127.0.0.1', '--directory',
        folder, String(port)], { stdio: 'ignore' });
    const url = `http://127.0.0.1:${port}/`;
    for (let i = 0; i < 100; ++i) {
        try {
            if ((await fetch(url)).ok)
                return { url, close: () => server.kill() };
        } catch {
            // Not listening yet.
        }
        await sleep(100);
    }
    server.kill();
    throw new Error(`the static server on ${url} did not answer`);
}

// Counts the draws of every WebGL context: the toolkit composes its windows
// with WebGL, so the first draw is the form's first frame, and a count that
// stands still means the form has finished painting.
export const countDraws = `(() => {
    window.tulvoDraws = 0;
    window.tulvoFirstDraw = null;
    for (const type of [WebGLRenderingContext, self.WebGL2RenderingContext]) {
        if (!type)
            continue;
        for (const name of ['drawArrays', 'drawElements']) {
            const draw = type.prototype[name];
            type.prototype[name] = function (...args) {
                if (window.tulvoFirstDraw === null)
                    window.tulvoFirstDraw = performance.now();
                ++window.tulvoDraws;
                return draw.apply(this, args);
            };
        }
    }
})();`;

// The days of the desktop's pass, row by row.
export const days = [21, 22, 20, 19, 23, 0, 15, 22, 18, 12, 20, 17, 25, 22, 7, 29, 9, 11, 22, 20];

// Where the buttons of the pass are, in CSS pixels of the canvas.
export const buttons = {
    salary: { x: 582, y: 105 },
    tax: { x: 593, y: 113 },
};

// The pass scripts/screenshots.sh types on the desktop, as steps: a string
// is typed, an array is keys pressed one after another, and a step with a
// button is keys that take the focus back to that button and press it. A
// page does not get Ctrl+Tab, which the browser keeps for its own tabs; the
// route that remains, Tab to the tab row, Right and Tab into the page,
// leaves the form exactly as Ctrl+Tab does. After the pass, the pictures:
// the tax page, then the salary page, then the days.
export function typedPass() {
    const steps = [['Tab']];
    days.forEach((day, i) => {
        steps.push(String(day), ['ArrowRight']);
        if (i === 9)
            steps.push(['ArrowDown', 'Home']);
    });
    const repeat = (count, key) => Array(count).fill(key);
    steps.push(['Tab', 'ArrowRight', 'Tab']);
    steps.push(repeat(6, 'Tab'), '250', { button: buttons.salary, keys: [...repeat(5, 'Shift+Tab'), 'Space'] },
        repeat(6, 'Tab'), ['Space']);
    steps.push(['Tab', 'ArrowRight', 'Tab']);
    steps.push(repeat(5, 'Tab'), '13', { button: buttons.tax, keys: [...repeat(4, 'Shift+Tab'), 'Space'] },
        repeat(5, 'Tab'), ['Space']);
    return steps;
}
export const pagesAfterPass = [
    { picture: 'ts_3', keys: [] },
    { picture: 'ts_2', keys: ['Tab', 'ArrowLeft'] },
    { picture: 'ts_1', keys: ['ArrowLeft'] },
];

// How many pixels of two pictures differ by more than `fuzz` percent, and
// the picture of where.
export function differingPixels(a, b, diffPicture, fuzz = 0) {
    try {
        execFileSync('compare', ['-metric', 'AE', '-fuzz', `${fuzz}%`, a, b, diffPicture],
            { stdio: ['ignore', 'ignore', 'pipe'] });
        return 0;
    } catch (error) {
        const counted = Number.parseFloat(error.stderr.toString());
        if (Number.isNaN(counted))
            throw error;
        return counted;
    }
}

export function pictureSize(picture) {
    const [width, height] = execFileSync('identify', ['-format', '%w %h', picture])
        .toString().split(' ').map(Number);
    return { width, height };
}

// The numbers in the one page table with yellow headers, a row a line, as the
// Windows tests read them.
export function tableNumbers(picture, workDir) {
    const below = path.join(workDir, `below-menu-${path.basename(picture)}`);
    execFileSync('convert', [picture, '-crop', `${form.width}x${form.height - form.menuBar}+0+${form.menuBar}`,
        '+repage', below]);
    return execFileSync('python3', [path.join(top, 'tests/windows/page_numbers.py'), below])
        .toString().trim().split('\n').map((line) => line.trim().split(/\s+/));
}

// The typed pass's pictures (a file for each of pagesAfterPass) against the
// desktop's: the form's size, the same numbers in the tables, and at most
// `bound.pixels` pixels apart, `bound.far` of them by more than half; the
// days page shows the days typed.
export function assertLikeDesktopPass(shown, workDir, bound) {
    for (const { picture: name } of pagesAfterPass) {
        assert.deepEqual(pictureSize(shown[name]), { width: form.width, height: form.height });
        const desktop = path.join(desktopPictures, `${name}.png`);
        assert.deepEqual(tableNumbers(shown[name], workDir), tableNumbers(desktop, workDir),
            `${name}: the numbers differ from the desktop's`);
        const differing = differingPixels(shown[name], desktop, path.join(workDir, `${name}-diff.png`));
        const farApart = differingPixels(shown[name], desktop, path.join(workDir, `${name}-far.png`), 50);
        console.log(`${name}: ${differing} pixels differ from the desktop's, ${farApart} by more than half`);
        assert.ok(differing <= bound.pixels && farApart <= bound.far,
            `${name}: ${differing} pixels differ from the desktop's, ${farApart} by more than half (${workDir})`);
    }
    assert.deepEqual(tableNumbers(shown.ts_1, workDir).flat().map(Number), days);
}
