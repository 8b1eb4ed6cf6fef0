// The site in WebKitGTK, the engine Safari is built on, driven over W3C
// WebDriver (Debian's WebKitWebDriver and its MiniBrowser) on a display of
// its own (on-xvfb.sh): the page loads, and the typed pass leaves each page
// as the desktop's does.

import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';

import { Builder, By, Key } from 'selenium-webdriver';

import {
    assertLikeDesktopPass, differingPixels, form, freePort, pagesAfterPass, scratch, serve, site, typedPass,
} from './site.mjs';

const kMiniBrowser = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

// WebKit shades the glyphs' edges its own way too; docs/WEB.md has the
// figures these bounds hold.
const kPassPixels = Number(process.env.TULVO_WEBKIT_PASS_PIXELS ?? 6000);
const kPassFarPixels = Number(process.env.TULVO_WEBKIT_PASS_FAR_PIXELS ?? 1200);

const work = scratch('webkit');
let server;
let webDriver;
let driver;

before(async () => {
    server = await serve(site);
    const port = await freePort();
    webDriver = spawn('/usr/bin/WebKitWebDriver', [`--port=${port}`], { stdio: 'ignore' });
    await sleep(500);
    driver = await new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities({
        browserName: 'MiniBrowser',
        'webkitgtk:browserOptions': { binary: kMiniBrowser, args: ['--automation'] },
    }).build();
    // The window is sized so that its page is the form's size.
    await driver.manage().window().setRect({ width: form.width, height: form.height });
    const inner = await driver.executeScript('return [innerWidth, innerHeight]');
    await driver.manage().window().setRect({
        width: 2 * form.width - inner[0], height: 2 * form.height - inner[1],
    });
});

after(async () => {
    await driver?.quit();
    webDriver?.kill();
    server?.close();
});

async function canvasPicture(name) {
    const file = path.join(work, `${name}.png`);
    const canvas = await driver.findElement(By.id('form'));
    writeFileSync(file, Buffer.from(await canvas.takeScreenshot(), 'base64'));
    return file;
}

// The form has drawn what the last input asked for once two pictures taken
// apart are the same.
async function settled(name) {
    let last = await canvasPicture(`${name}-0`);
    for (let i = 1; ; ++i) {
        await sleep(200);
        const next = await canvasPicture(`${name}-${i}`);
        if (differingPixels(last, next, path.join(work, 'settle-diff.png')) === 0)
            return next;
        last = next;
    }
}

async function formShown() {
    await driver.wait(async () => driver.executeScript(
        'return document.getElementById("loading").hidden'), 60000);
    return settled('shown');
}

const keyOf = {
    Tab: Key.TAB, ArrowRight: Key.ARROW_RIGHT, ArrowLeft: Key.ARROW_LEFT, ArrowDown: Key.ARROW_DOWN,
    Home: Key.HOME, Space: Key.SPACE, Enter: Key.ENTER,
};

// A key at a time, as a person types: the toolkit handles what a key does in
// turns of the page's loop of its own, which keys sent all at once would
// overtake.
async function type(actions) {
    await actions.perform();
    await sleep(100);
}

async function press(keys) {
    for (const key of keys) {
        if (key.startsWith('Shift+'))
            await type(driver.actions().keyDown(Key.SHIFT).sendKeys(keyOf[key.slice(6)]).keyUp(Key.SHIFT));
        else
            await type(driver.actions().sendKeys(keyOf[key]));
    }
}

// WebKitGTK's WebDriver sends Shift+Tab as a key it calls "Unidentified",
// which the toolkit passes over: the buttons the pass reaches by Shift+Tab
// are clicked, which gives them the focus as the keys do.
async function play(steps) {
    for (const step of steps) {
        if (typeof step === 'string') {
            for (const character of step)
                await type(driver.actions().sendKeys(character));
        } else if (step.button) {
            const canvas = await driver.findElement(By.id('form'));
            const box = await canvas.getRect();
            await type(driver.actions().move({
                origin: canvas, x: Math.round(step.button.x - box.width / 2),
                y: Math.round(step.button.y - box.height / 2),
            }).click());
        } else {
            await press(step);
        }
    }
}

test('the page loads with its title, and its canvas at the form\'s size', async () => {
    await driver.get(server.url);
    await formShown();
    assert.equal(await driver.getTitle(), 'Мерволан');
    const canvas = await driver.executeScript(`const c = document.getElementById('form');
        const box = c.getBoundingClientRect();
        return [box.width, box.height, document.documentElement.scrollWidth <= innerWidth,
            document.documentElement.scrollHeight <= innerHeight];`);
    assert.deepEqual(canvas, [form.width, form.height, true, true]);
});

test('the typed pass leaves each page as the desktop\'s does', async () => {
    await driver.get(server.url);
    await formShown();
    await play(typedPass());
    const shown = {};
    for (const { picture: name, keys } of pagesAfterPass) {
        await press(keys);
        shown[name] = await settled(name);
    }
    assertLikeDesktopPass(shown, work, { pixels: kPassPixels, far: kPassFarPixels });
});
