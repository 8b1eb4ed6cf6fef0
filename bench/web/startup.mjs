// The page's start-up against the floor's, in Debian's headless Chromium:
// the time from navigation to the first frame drawn in the canvas, each run
// in a browser of its own (nothing cached), the two pages alternating; then
// the download, and the memory once the form is up. Medians and ratios.
//
//   node bench/web/startup.mjs [RUNS]     (scripts/web.sh runs it)

import { readFileSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';

import { chromium } from 'playwright-core';

import {
    chromiumArguments, countDraws, floorSite, form, serve, site,
} from '../../tests/web/site.mjs';

const runs = Number(process.argv[2] ?? 10);

function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = Math.floor(sorted.length / 2);
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

// The resident memory of the page's renderer process, and its peak, in kB.
function rendererMemory(pids) {
    let best = null;
    for (const pid of pids) {
        let status;
        try {
            status = readFileSync(`/proc/${pid}/status`, 'utf8');
        } catch {
            continue;
        }
        const field = (name) => Number(status.match(new RegExp(`^${name}:\\s+(\\d+)`, 'm'))?.[1] ?? 0);
        const memory = { rss: field('VmRSS'), peak: field('VmHWM') };
        if (!best || memory.rss > best.rss)
            best = memory;
    }
    return best;
}

async function oneRun(url) {
    const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: chromiumArguments });
    try {
        const page = await browser.newPage({ viewport: { width: form.width, height: form.height } });
        await page.addInitScript(countDraws);
        await page.goto(url);
        await page.waitForFunction(() => window.tulvoFirstDraw !== null, null, { timeout: 60000 });
        const firstFrame = await page.evaluate(() => window.tulvoFirstDraw);
        // Memory once the form has drawn and nothing more changes.
        await page.waitForTimeout(1000);
        const inPage = await page.evaluate(() => ({
            wasmHeap: window.tulvoLoader.module().HEAP8.length,
            jsHeap: performance.memory ? performance.memory.usedJSHeapSize : 0,
        }));
        const cdp = await browser.newBrowserCDPSession();
        const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
        const renderer = rendererMemory(processInfo.filter((p) => p.type === 'renderer').map((p) => p.id));
        return { firstFrame, ...inPage, renderer };
    } finally {
        await browser.close();
    }
}

const pages = {
    floor: { folder: floorSite, program: 'tulvo_floor' },
    program: { folder: site, program: 'Pr_Tulvo' },
};
const servers = {};
for (const [name, { folder }] of Object.entries(pages))
    servers[name] = await serve(folder);

const samples = { floor: [], program: [] };
try {
    for (let run = 0; run < runs; ++run) {
        // Alternating, and which goes first alternates too.
        const order = run % 2 ? ['program', 'floor'] : ['floor', 'program'];
        for (const name of order)
            samples[name].push(await oneRun(servers[name].url));
    }
} finally {
    for (const server of Object.values(servers))
        server.close();
}

const report = {};
for (const [name, { folder, program }] of Object.entries(pages)) {
    const wasm = readFileSync(path.join(folder, `${program}.wasm`));
    const js = readFileSync(path.join(folder, `${program}.js`));
    const gz = (data) => gzipSync(data, { level: 9 }).length;
    report[name] = {
        firstFrameMs: median(samples[name].map((s) => s.firstFrame)),
        firstFramesMs: samples[name].map((s) => Math.round(s.firstFrame)),
        wasmBytes: wasm.length, wasmGzip: gz(wasm), jsBytes: js.length, jsGzip: gz(js),
        downloadGzip: gz(wasm) + gz(js),
        wasmHeapBytes: median(samples[name].map((s) => s.wasmHeap)),
        jsHeapBytes: median(samples[name].map((s) => s.jsHeap)),
        rendererRssKb: median(samples[name].map((s) => s.renderer?.rss ?? 0)),
        rendererPeakKb: median(samples[name].map((s) => s.renderer?.peak ?? 0)),
    };
}
report.ratio = {
    firstFrame: report.program.firstFrameMs / report.floor.firstFrameMs,
    downloadGzip: report.program.downloadGzip / report.floor.downloadGzip,
    rendererRss: report.program.rendererRssKb / report.floor.rendererRssKb,
};
console.log(JSON.stringify(report, null, 2));

// The goals: the first frame within 1.5 times the floor's, and at most 6 MB
// to download, compressed.
const failures = [];
if (report.ratio.firstFrame > 1.5)
    failures.push(`first frame ${report.ratio.firstFrame.toFixed(2)} times the floor's`);
if (report.program.downloadGzip > 6 * 1024 * 1024)
    failures.push(`download ${report.program.downloadGzip} bytes compressed`);
if (failures.length) {
    console.error(`startup: over the goals: ${failures.join('; ')}`);
    process.exit(1);
}
