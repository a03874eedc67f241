#!/usr/bin/env node
// The page in the browser, measured in headless Chromium and printed as one
// table: for each program the time from the page's load to its first prompt
// and from a key to its echo on the screen, each side by side with an empty
// page measured in the same run (a page that starts one worker and shows a
// line; a key that writes itself into the page), and the size of the
// program's NAME.js and NAME.wasm gzipped.
//
//   node bench/web.mjs [SITE] [--runs N] [--keys N] [--programs NAME,...]
//
// SITE defaults to build-web/web of this repository. The times are medians
// of N page loads (default 15) and of the echoes of N keys per load (default
// 10). The page loads start from the browser's cache of an earlier visit, as
// a student's second visit does.
import {spawn} from "node:child_process";
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from "node:fs";
import {createRequire} from "node:module";
import {tmpdir} from "node:os";
import {dirname, join, resolve} from "node:path";
import {fileURLToPath} from "node:url";
import {gzipSync} from "node:zlib";

const here = dirname(fileURLToPath(import.meta.url));
const {chromium} = createRequire(join(here, "../web/package.json"))("playwright-core");

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 ? args.splice(at, 2)[1] : fallback;
};
const runs = Number(option("--runs", 15));
const keys = Number(option("--keys", 10));
const programs = option("--programs", "SOLE1,MASTL,SLABFIRE,CRAWLGND").split(",");
const site = resolve(args[0] || join(here, "../build-web/web"));

const kFirstPromptGoalMs = 300;
const kEchoGoalMs = 16;
const kSizeGoalKB = 150;

// The empty page: it starts a worker as the page does and shows its answer;
// a key writes itself into the page.
const emptyPage = `<!doctype html><meta charset="utf-8"><title>empty</title><div id="out"></div>
<script>
const marks = {echoes: []};
window.calcBench = marks;
const worker = new Worker(URL.createObjectURL(new Blob(["postMessage('ready')"])));
worker.onmessage = () => {
  document.getElementById("out").textContent = "ready";
  marks.firstOutput = performance.now();
};
document.addEventListener("keydown", (event) => {
  const at = performance.now();
  document.getElementById("out").textContent += event.key;
  requestAnimationFrame(() => marks.echoes.push(performance.now() - at));
});
</script>`;

function serve(folder) {
  const server = spawn(process.execPath, [join(site, "serve.mjs"), folder, "--port", "0", "--quiet"]);
  return new Promise((resolve) => server.stdout.once("data", (data) =>
      resolve({address: String(data).trim(), stop: () => server.kill()})));
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// Loads `url` `runs` times; gives the medians of the first output and of the
// echoes of `keys` keys typed after it.
async function measure(context, url, marksOf, typeKey) {
  const first = [];
  const echoes = [];
  for (let i = 0; i < runs + 1; ++i) {
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(`(${marksOf})() && (${marksOf})().firstOutput`, null,
                               {timeout: 20000});
    await page.waitForTimeout(50);
    for (let k = 0; k < keys; ++k) {
      await typeKey(page);
      await page.waitForTimeout(30);
    }
    const marks = await page.evaluate(`(${marksOf})()`);
    await page.close();
    if (i === 0) continue;  // the first load fills the cache
    first.push(marks.firstOutput);
    echoes.push(...(marks.echoes || []).slice(0, keys));
  }
  return {first: median(first), echo: median(echoes), echoMax: Math.max(...echoes)};
}

// A key and its Backspace, so that the entry stays as it was.
const typeAndErase = async (page) => {
  await page.keyboard.press("7");
  await page.waitForTimeout(30);
  await page.keyboard.press("Backspace");
};

const folder = mkdtempSync(join(tmpdir(), "web-bench-"));
writeFileSync(join(folder, "index.html"), emptyPage);
const siteServer = await serve(site);
const emptyServer = await serve(folder);
const browser = await chromium.launch({executablePath: "/usr/bin/chromium",
                                       args: ["--enable-unsafe-swiftshader"]});
const rows = [];
const fmt = (ms) => ms.toFixed(1);
try {
  const context = await browser.newContext({viewport: {width: 1280, height: 720}});
  const empty = await measure(context, emptyServer.address, "() => window.calcBench",
                              async (page) => page.keyboard.press("7"));
  for (const program of programs) {
    process.stderr.write(`measuring ${program}\n`);
    const page = await measure(context, `${siteServer.address}?run=${program}`,
                               "() => window.calcPage && window.calcPage.marks", typeAndErase);
    rows.push([program, "load to first prompt, ms", fmt(page.first), fmt(empty.first),
               `<= ${kFirstPromptGoalMs}`, page.first <= kFirstPromptGoalMs ? "yes" : "NO"]);
    rows.push([program, "key to echo, ms (median)", fmt(page.echo), fmt(empty.echo),
               `<= ${kEchoGoalMs}`, page.echo <= kEchoGoalMs ? "yes" : "NO"]);
    rows.push([program, "key to echo, ms (slowest)", fmt(page.echoMax), fmt(empty.echoMax), "", ""]);
    const size = ["js", "wasm"].map((ext) => gzipSync(readFileSync(join(site, `${program}.${ext}`)),
                                                      {level: 9}).length)
                               .reduce((a, b) => a + b, 0) / 1024;
    rows.push([program, "NAME.js + NAME.wasm gzipped, KB", size.toFixed(1), "",
               `<= ${kSizeGoalKB}`, size <= kSizeGoalKB ? "yes" : "NO"]);
  }
} finally {
  await browser.close();
  siteServer.stop();
  emptyServer.stop();
  rmSync(folder, {recursive: true, force: true});
}

const heading = ["program", "measure", "page", "empty page", "goal", "met"];
const widths = heading.map((_, i) => Math.max(...[heading, ...rows].map((row) => row[i].length)));
const line = (cells) => cells.map((cell, i) => (i >= 2 && i <= 3 ? cell.padStart(widths[i])
                                                                  : cell.padEnd(widths[i])))
                             .join("  ").trimEnd();
console.log(line(heading));
console.log(line(widths.map((w) => "-".repeat(w))));
for (const row of rows) console.log(line(row));
