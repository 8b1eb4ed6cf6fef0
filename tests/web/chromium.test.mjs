// The site in Debian's Chromium, headless, driven over the DevTools protocol
// as a person would use it: the page and its canvas, the random fill, the
// typed pass against the desktop's pictures, the error box, start over,
// "ВЫХОД" and a second start, and the form at a device pixel ratio of 2.

import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { execFileSync } from 'node:child_process';
import path from 'node:path';

import { chromium } from 'playwright-core';

import {
    assertLikeDesktopPass, buttons, chromiumArguments, countDraws, days, desktopPictures, differingPixels, form, pagesAfterPass, pictureSize,
    scratch, serve, site, tableNumbers, typedPass,
} from './site.mjs';

// The pictures of the canvas and the desktop's may differ only in how the
// glyphs' edges are shaded; what they show is compared as numbers. The
// bounds and how they were found are in docs/WEB.md.
const kPassPixels = Number(process.env.TULVO_WEB_PASS_PIXELS ?? 6000);
const kPassFarPixels = Number(process.env.TULVO_WEB_PASS_FAR_PIXELS ?? 1200);

const work = scratch('chromium');
let server;
let browser;

before(async () => {
    server = await serve(site);
    browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: chromiumArguments });
});

after(async () => {
    await browser?.close();
    server?.close();
});

async function openPage({ deviceScaleFactor = 1, url = server.url } = {}) {
    const context = await browser.newContext({
        viewport: { width: form.width, height: form.height }, deviceScaleFactor,
    });
    const page = await context.newPage();
    await page.addInitScript(countDraws);
    await page.goto(url);
    await formShown(page);
    return page;
}

async function formShown(page) {
    await page.waitForFunction(() => window.tulvoDraws > 0
        && document.getElementById('loading').hidden, null, { timeout: 60000 });
    await settled(page);
}

// The form has painted what the last input asked for once nothing has been
// drawn for a while.
async function settled(page) {
    let last = -1;
    for (;;) {
        const draws = await page.evaluate(() => window.tulvoDraws);
        if (draws === last)
            return;
        last = draws;
        await page.waitForTimeout(200);
    }
}

async function press(page, keys) {
    for (const key of keys)
        await page.keyboard.press(key, { delay: 10 });
    await settled(page);
}

async function play(page, steps) {
    for (const step of steps) {
        if (typeof step === 'string')
            await page.keyboard.type(step, { delay: 10 });
        else
            await press(page, Array.isArray(step) ? step : step.keys);
    }
    await settled(page);
}

async function picture(page, name) {
    const file = path.join(work, `${name}.png`);
    await page.locator('#form').screenshot({ path: file });
    return file;
}

// Where the form's controls are, in CSS pixels of the canvas.
const at = {
    fileMenu: { x: 22, y: 9 },
    editMenu: { x: 74, y: 9 },
    // The first item of a menu opened from the bar.
    firstItem: (menu) => ({ x: menu.x + 20, y: 30 }),
    randomFill: { x: 555, y: 389 },
    randomFillBox: { x: 378, y: 360, width: 354, height: 58 },
    salaryButton: buttons.salary,
};

function crop(file, box) {
    const cropped = file.replace(/\.png$/, `-${box.x}-${box.y}.png`);
    execFileSync('convert', [file, '-crop', `${box.width}x${box.height}+${box.x}+${box.y}`, '+repage', cropped]);
    return cropped;
}

async function click(page, point) {
    await page.locator('#form').click({ position: point });
    await settled(page);
}

async function startOver(page) {
    await click(page, at.editMenu);
    await click(page, at.firstItem(at.editMenu));
}

describe('the page', () => {
    test('is titled, has the icon, and holds the form\'s canvas with no scroll bars', async () => {
        const page = await openPage();
        assert.equal(await page.title(), 'Мерволан');
        const icons = await page.$$eval('link[rel="icon"]', (links) => links.map((l) => l.href));
        assert.ok(icons.length > 0, 'the page names no icon');
        for (const icon of icons) {
            const answer = await page.request.get(icon);
            assert.equal(answer.status(), 200, icon);
            assert.equal(answer.headers()['content-type'], 'image/png', icon);
        }
        const box = await page.locator('#form').boundingBox();
        assert.deepEqual({ width: box.width, height: box.height }, { width: form.width, height: form.height });
        const scroll = await page.evaluate(() => ({
            width: document.documentElement.scrollWidth, height: document.documentElement.scrollHeight,
            innerWidth, innerHeight,
        }));
        assert.ok(scroll.width <= scroll.innerWidth && scroll.height <= scroll.innerHeight,
            `the page scrolls: ${JSON.stringify(scroll)}`);
        await page.context().close();
    });
});

describe('the form', () => {
    test('draws twenty days at random, and others after start over', async () => {
        const page = await openPage();
        await click(page, at.randomFill);
        const first = tableNumbers(await picture(page, 'fill-1'), work);
        await startOver(page);
        await page.waitForTimeout(50);
        await click(page, at.randomFill);
        const second = tableNumbers(await picture(page, 'fill-2'), work);
        for (const table of [first, second]) {
            assert.equal(table.length, 2, JSON.stringify(table));
            for (const row of table) {
                assert.equal(row.length, 10, JSON.stringify(table));
                for (const cell of row)
                    assert.ok(/^\d+$/.test(cell) && Number(cell) <= 29, `not a day: ${cell} in ${JSON.stringify(table)}`);
            }
        }
        assert.notDeepEqual(first, second, 'two fills drawn apart gave the same days');
        await page.context().close();
    });

    test('the typed pass leaves each page as the desktop\'s does', async () => {
        const page = await openPage();
        await play(page, typedPass());
        const shown = {};
        for (const { picture: name, keys } of pagesAfterPass) {
            await press(page, keys);
            shown[name] = await picture(page, name);
        }
        assertLikeDesktopPass(shown, work, { pixels: kPassPixels, far: kPassFarPixels });
        await page.context().close();
    });

    test('"Все с начала" empties the days and opens their page again', async () => {
        const page = await openPage();
        const button = (file) => crop(file, at.randomFillBox);
        const fresh = await picture(page, 'fresh');
        await play(page, [['Tab'], '12', ['ArrowRight'], '7']);
        await click(page, at.randomFill);
        const filled = await picture(page, 'filled');
        assert.ok(differingPixels(button(fresh), button(filled), path.join(work, 'filled-diff.png')) > 0,
            'the random fill left its button as it was');
        await startOver(page);
        // The days' editor keeps the focus, and its caret would read as ink:
        // on past the random fill's button, which takes it now, to the tabs.
        await press(page, ['Tab', 'Tab']);
        const restarted = await picture(page, 'restarted');
        assert.ok(tableNumbers(restarted, work).flat().every((cell) => cell === '-'),
            JSON.stringify(tableNumbers(restarted, work)));
        assert.equal(differingPixels(button(fresh), button(restarted), path.join(work, 'restarted-diff.png')), 0,
            'the random fill\'s button is not as it was at the start');
        await page.context().close();
    });
});

describe('the program\'s end', () => {
    test('"ВЫХОД" ends it with code 0; the page says so and starts it again', async () => {
        const page = await openPage();
        const fresh = await picture(page, 'before-exit');
        await click(page, at.fileMenu);
        await page.locator('#form').click({ position: at.firstItem(at.fileMenu) });
        await page.waitForSelector('#ended:not([hidden])', { timeout: 10000 });
        assert.equal(await page.textContent('#ended-text'), 'Программа завершена.');
        assert.equal(await page.getAttribute('#screen', 'data-exit-code'), '0');
        const again = page.getByRole('button', { name: 'Запустить снова' });
        assert.equal(await again.isVisible(), true);
        await page.evaluate(() => { window.tulvoDraws = 0; });
        await again.click();
        await formShown(page);
        assert.equal(differingPixels(fresh, await picture(page, 'after-restart'),
            path.join(work, 'restart-diff.png')), 0);
        await page.context().close();
    });
});

describe('the error box', () => {
    test('opens inside the canvas over the form, and OK closes it', async () => {
        const errorSite = await serve(path.join(path.dirname(site), 'error-box-site'));
        try {
            const page = await openPage({ url: errorSite.url });
            // To the salary page by the tab row, and the salary button.
            await press(page, ['Tab', 'Tab', 'ArrowRight']);
            const before = await picture(page, 'before-box');
            await click(page, at.salaryButton);
            const shown = await picture(page, 'box');
            assert.ok(differingPixels(before, shown, path.join(work, 'box-diff.png')) > 1000,
                'no box appeared');
            // The form takes no input while the box is up.
            await click(page, at.editMenu);
            assert.equal(differingPixels(shown, await picture(page, 'box-menu'),
                path.join(work, 'box-menu-diff.png')), 0, 'the form took a click under the box');
            await press(page, ['Enter']);
            const closed = await picture(page, 'box-closed');
            assert.ok(differingPixels(shown, closed, path.join(work, 'box-closed-diff.png')) > 1000,
                'the box stayed');
            await page.context().close();
        } finally {
            errorSite.close();
        }
    });
});

describe('at a device pixel ratio of 2', () => {
    test('the canvas has twice the pixels, and the form is drawn at them', async () => {
        const page = await openPage({ deviceScaleFactor: 2 });
        const backing = await page.evaluate(() => {
            const canvas = document.getElementById('form');
            return { width: canvas.width, height: canvas.height };
        });
        assert.deepEqual(backing, { width: 2 * form.width, height: 2 * form.height });
        const shown = await picture(page, 'scale-2');
        assert.deepEqual(pictureSize(shown), backing);
        const desktop = path.join(desktopPictures, 'scale-2.png');
        const differing = differingPixels(shown, desktop, path.join(work, 'scale-2-diff.png'));
        console.log(`scale 2: ${differing} pixels differ from the desktop's`);
        assert.ok(differing <= 4 * kPassPixels, `${differing} pixels differ from the desktop's at scale 2`);
        await page.context().close();
    });
});
