// The page in a real browser: Chromium, headless, driven by playwright-core.
//
//   node browser_test.mjs --site SITE --examples EXAMPLES.TXT --examples-dir DIR
//        [--shots DIR] [CASE...]
//
// SITE is the built site (build-web/web), EXAMPLES.TXT the list of examples of
// a native tree (build/examples.txt), DIR the source tree's examples/. Each
// CASE runs in a fresh browser profile against its own server; without CASE
// every case runs. Screenshots go to --shots (default: shots/ here).
import assert from "node:assert/strict";
import {spawn} from "node:child_process";
import {mkdirSync, readFileSync} from "node:fs";
import {createRequire} from "node:module";
import {dirname, join, resolve} from "node:path";
import {fileURLToPath} from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const {chromium} = createRequire(join(here, "../../web/package.json"))("playwright-core");

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 ? args.splice(at, 2)[1] : fallback;
};
const site = resolve(option("--site", join(here, "../../build-web/web")));
const examplesList = option("--examples", join(here, "../../build/examples.txt"));
const examplesDir = resolve(option("--examples-dir", join(here, "../../examples")));
const shots = resolve(option("--shots", join(here, "shots")));
const chromiumPath = option("--chromium", "/usr/bin/chromium");
const wanted = args;

// program answers listing expected task, as a native tree lists them; the
// first example of each program is its worked example.
const examples = new Map();
for (const line of readFileSync(examplesList, "utf8").split("\n").filter(Boolean)) {
  const [program, answers, listing, expected, task] = line.split(" ");
  if (!examples.has(program)) examples.set(program, {program, answers, listing, expected, task});
}
const exampleFile = (name) => readFileSync(join(examplesDir, name));
const expectedListing = (program) => exampleFile("expected/" + examples.get(program).expected);
const answerLines = (program) =>
  exampleFile(examples.get(program).answers).toString("utf8").split("\n").slice(0, -1);

// ---------------------------------------------------------------- harness
async function serve(isolation = true) {
  const server = spawn(process.execPath, [join(site, "serve.mjs"), site, "--port", "0", "--quiet",
                                          ...(isolation ? [] : ["--no-isolation"])]);
  const address = await new Promise((resolve, reject) => {
    server.stdout.once("data", (data) => resolve(String(data).trim()));
    server.once("exit", () => reject(new Error("the server did not start")));
  });
  return {address, stop: () => server.kill()};
}

async function withBrowser(work, {isolation = true} = {}) {
  const server = await serve(isolation);
  const browser = await chromium.launch({executablePath: chromiumPath,
                                         args: ["--enable-unsafe-swiftshader"]});
  const context = await browser.newContext({viewport: {width: 1280, height: 720},
                                            acceptDownloads: true});
  const errors = [];
  const watch = (page) => page.on("pageerror", (error) => errors.push(error.message));
  context.on("page", watch);
  try {
    await work({context, address: server.address, server, errors,
                open: async (query = "") => {
                  const page = await context.newPage();
                  await page.goto(server.address + query);
                  await page.waitForFunction(() => window.calcPage && window.crossOriginIsolated &&
                                                   calcPage.db, null, {timeout: 20000});
                  return page;
                }});
    assert.deepEqual(errors, [], "the page threw");
  } finally {
    await browser.close();
    server.stop();
  }
}

const screen = (page) => page.evaluate(() => calcPage.screenText());
const runState = (page) => page.evaluate(() => calcPage.run && calcPage.run.state);

async function waitForScreen(page, text, timeout = 20000) {
  await page.waitForFunction((t) => calcPage.screenText().includes(t), text, {timeout})
      .catch(async () => {
        throw new Error(`the screen never showed ${JSON.stringify(text)}:\n${await screen(page)}`);
      });
}

async function waitForCursorLine(page, test) {
  const deadline = Date.now() + 10000;
  for (;;) {
    const text = await page.evaluate(() => calcPage.cursorLine());
    if (test(text)) return;
    if (Date.now() > deadline) {
      throw new Error(`the cursor's line stayed ${JSON.stringify(text)}:\n${await screen(page)}`);
    }
    await page.waitForTimeout(20);
  }
}

async function waitForEnd(page) {
  await page.waitForFunction(() => calcPage.run && calcPage.run.state !== "running", null,
                             {timeout: 30000});
}

// Types every line key by key, each ended by Enter.
async function typeLines(page, lines) {
  for (const line of lines) {
    await page.keyboard.type(line);
    await page.keyboard.press("Enter");
  }
}

// Starts a program from its button (SOLE1: with the task as the page offers
// it) and waits for its first output.
async function start(page, program) {
  await page.click(`#programs button[data-program="${program}"]`);
  if (program === "SOLE1") {
    await page.waitForSelector("#task-run:visible");
    await page.waitForFunction(() => document.querySelector("#task-text").value.length > 0);
    await page.click("#task-run");
  }
  await page.waitForFunction(() => calcPage.run && calcPage.marks.firstOutput, null,
                             {timeout: 20000});
  await page.waitForFunction(() => calcPage.screenText().length > 0);
}

// The bytes of a file of the newest run, downloaded from the page.
async function downloaded(page, name) {
  const button = page.locator(`#run-list li:first-child button`, {hasText: name}).first();
  await button.waitFor({timeout: 20000});
  const [download] = await Promise.all([page.waitForEvent("download"), button.click()]);
  assert.equal(download.suggestedFilename(), name);
  return readFileSync(await download.path());
}

async function shot(page, name) {
  mkdirSync(shots, {recursive: true});
  await page.screenshot({path: join(shots, name + ".png")});
}

function assertSameBytes(actual, expected, what) {
  if (!Buffer.from(actual).equals(Buffer.from(expected))) {
    assert.fail(`${what} differs from the expected bytes:\n` +
                `${Buffer.from(actual).toString("latin1").slice(0, 400)}`);
  }
}

// ---------------------------------------------------------------- cases
const cases = {};

// The worked example of each program, typed key by key: the listing
// downloaded from the page holds the expected bytes, and so does the listing
// of the rerun on the answer file the page made of the typed keys.
for (const program of ["SOLE1", "MASTL", "SLABFIRE", "CRAWLGND"]) {
  cases[`example_${program}`] = () => withBrowser(async ({open}) => {
    const page = await open();
    await start(page, program);
    await typeLines(page, answerLines(program));
    await waitForEnd(page);
    const {listing} = examples.get(program);
    assert.equal(await page.evaluate(() => calcPage.run.record.code), 0);
    assertSameBytes(await downloaded(page, listing), expectedListing(program), listing);
    if (listing !== "SOLE1.REZ") {
      // site-report's document and drawing come beside the listing.
      const stem = listing.replace(/\.[^.]*$/, "");
      await page.waitForSelector("#drawing:not([hidden])", {timeout: 20000});
      assert.match((await downloaded(page, stem + ".rtf")).toString("latin1"), /^\{\\rtf1/);
      assert.match((await downloaded(page, stem + ".svg")).toString("utf8"), /<svg/);
    }
    await shot(page, program);
    assert.equal(await page.inputValue("#answers-text"),
                 exampleFile(examples.get(program).answers).toString("utf8"));
    await page.click("#answers-run");
    await waitForEnd(page);
    assert.equal(await page.evaluate(() => calcPage.run.record.fromAnswers), true);
    assertSameBytes(await downloaded(page, listing), expectedListing(program),
                    listing + " of the run on the answers");
  });
}

// SLABFIRE's editor: Backspace and Ctrl-S take a character back, Esc and
// Ctrl-A the whole line, Ctrl-D brings back one character of the line before
// and Ctrl-F the rest of it. Typed with those keys, the worked example still
// gives its listing, and the answer file the page makes of the keys gives it
// again on a rerun.
cases.slabfire_editor_keys = () => withBrowser(async ({open}) => {
  const page = await open();
  await start(page, "SLABFIRE");
  const lines = answerLines("SLABFIRE");
  const kBackspace = "\x7f", kCtrlS = "\x13", kEsc = "\x1b", kCtrlA = "\x01";
  const kCtrlD = "\x04", kCtrlF = "\x06";
  // The keys of each line: some with mistakes mended, one recalled.
  const keys = lines.map((line) => line);
  keys[0] = "Пеg" + kBackspace + "тров";                          // Петров
  keys[1] = "Ивн" + kEsc + "Сергей";                              // Сергей
  keys[2] = "Росx" + kCtrlS + "сия";                              // Россия
  keys[3] = "13" + kCtrlA + "12";                                 // 12
  const at = lines.indexOf("1.20 -3.5e-4");
  assert.ok(at > 0 && lines[at + 1] === "0.71 8.4e-4");
  const typeKeys = async (keys) => {
    for (const part of keys.split(/([\x01-\x1f\x7f])/).filter(Boolean)) {
      if (/^[\x01-\x1f\x7f]$/.test(part)) await sendKey(page, part);
      else await page.keyboard.type(part);
    }
  };
  for (const [i, line] of keys.entries()) {
    if (i === at + 1) {
      // After "1.20 -3.5e-4": Ctrl-F brings it all back, Esc takes it away;
      // typed over, Ctrl-D brings back its 12th character, "4".
      await sendKey(page, kCtrlF);
      await waitForCursorLine(page, (text) => text.trimEnd().endsWith("1.20 -3.5e-4"));
      await sendKey(page, kEsc);
      await waitForCursorLine(page, (text) => text.trim() === "");
      await typeKeys(line + kCtrlD);
      await waitForCursorLine(page, (text) => text.trimEnd().endsWith("0.71 8.4e-44"));
      await typeKeys(kCtrlD + kBackspace);
      // (the erased cell holds the blank the erasing wrote)
      await waitForCursorLine(page, (text) => text.trimEnd().endsWith("0.71 8.4e-4"));
    } else {
      await typeKeys(line);
    }
    await page.keyboard.press("Enter");
  }
  await waitForEnd(page);
  assertSameBytes(await downloaded(page, "slab1.dat"), expectedListing("SLABFIRE"), "slab1.dat");
  assert.equal(await page.inputValue("#answers-text"),
               exampleFile(examples.get("SLABFIRE").answers).toString("utf8"));
  assert.ok(!(await screen(page)).includes("Пеg"), "Backspace left its character on the screen");
});

// MASTL's entry: Backspace and the Left arrow take a character back, Esc the
// whole entry; Ctrl-D and Ctrl-F are nothing to it.
cases.mastl_editor_keys = () => withBrowser(async ({open}) => {
  const page = await open();
  await start(page, "MASTL");
  const [first, second, third] = answerLines("MASTL");
  await page.keyboard.type("7");
  await page.keyboard.press("Backspace");
  await page.keyboard.type(first);
  await page.keyboard.press("Enter");
  await page.keyboard.type("300 400");
  await page.keyboard.press("Escape");
  await sendKey(page, "\x04");
  await sendKey(page, "\x06");
  await page.keyboard.type(second + "9");
  await page.keyboard.press("ArrowLeft");
  await page.keyboard.press("Enter");
  await page.keyboard.type(third);
  await page.keyboard.press("Enter");
  await waitForEnd(page);
  assertSameBytes(await downloaded(page, "MASTL2.DOC"), expectedListing("MASTL"), "MASTL2.DOC");
  assert.equal(await page.inputValue("#answers-text"), [first, second, third, ""].join("\n"));
});

// A control key as the terminal sends it (Playwright's keyboard has no
// Ctrl-letter for Cyrillic layouts: the bytes go in as typed data).
async function sendKey(page, key) {
  const names = {"\x7f": "Backspace", "\x1b": "Escape", "\x01": "Control+a", "\x04": "Control+d",
                 "\x06": "Control+f", "\x13": "Control+s", "\x03": "Control+c"};
  await page.keyboard.press(names[key]);
}

// Ctrl-C at a prompt of SLABFIRE: "^C" on the screen, exit code 255.
cases.slabfire_ctrl_c = () => withBrowser(async ({open}) => {
  const page = await open();
  await start(page, "SLABFIRE");
  await page.keyboard.type(answerLines("SLABFIRE")[0]);
  await page.keyboard.press("Enter");
  await page.keyboard.press("Control+c");
  await waitForEnd(page);
  assert.equal(await page.evaluate(() => calcPage.run.record.code), 255);
  assert.equal(await runState(page), "broken");
  assert.match(await screen(page), /\^C$/);
});

// The files of a run are there after a reload, and a run cut short by closing
// its tab keeps the lines its listing had.
cases.reload_keeps_files = () => withBrowser(async ({open}) => {
  let page = await open();
  await start(page, "CRAWLGND");
  await typeLines(page, answerLines("CRAWLGND"));
  await waitForEnd(page);
  await page.reload();
  await page.waitForFunction(() => window.calcPage && calcPage.db);
  assertSameBytes(await downloaded(page, "crane1.dat"), expectedListing("CRAWLGND"),
                  "crane1.dat after a reload");

  // Up to the soil values: the heading and the crane's lines are written.
  const lines = answerLines("CRAWLGND");
  await start(page, "CRAWLGND");
  await typeLines(page, lines.slice(0, lines.indexOf("3 1.5") + 1));
  await page.waitForFunction(() => calcPage.run.files.has("crane1.dat") &&
                                   calcPage.run.files.get("crane1.dat").length > 300,
                             null, {timeout: 20000});
  // The program waits at its next prompt: everything it wrote is there.
  await page.waitForTimeout(200);
  const partial = await page.evaluate(() => Array.from(calcPage.run.files.get("crane1.dat")));
  await page.close();
  page = await open();
  const text = await page.locator("#run-list li:first-child p").textContent();
  assert.match(text, /оборвана/);
  const kept = await downloaded(page, "crane1.dat");
  assertSameBytes(kept, partial, "the listing of the cut run");
  assertSameBytes(kept, expectedListing("CRAWLGND").subarray(0, kept.length),
                  "the start of the listing");
});

// Served without the isolation headers, the service worker supplies them; the
// page then works offline too.
cases.without_isolation_headers = () => withBrowser(async ({open, context, server}) => {
  const page = await open();
  assert.equal(await page.evaluate(() => !!navigator.serviceWorker.controller), true);
  await start(page, "CRAWLGND");
  await typeLines(page, answerLines("CRAWLGND"));
  await waitForEnd(page);
  assertSameBytes(await downloaded(page, "crane1.dat"), expectedListing("CRAWLGND"), "crane1.dat");
  // Offline: every file comes from the cache.
  await page.waitForFunction(async () => (await (await caches.open("site-calculators")).keys())
                                              .length > 20, null, {timeout: 20000});
  server.stop();
  await context.setOffline(true);
  await page.reload();
  await page.waitForFunction(() => window.calcPage && window.crossOriginIsolated && calcPage.db);
  await start(page, "MASTL");
  await typeLines(page, answerLines("MASTL"));
  await waitForEnd(page);
  assertSameBytes(await downloaded(page, "MASTL2.DOC"), expectedListing("MASTL"),
                  "MASTL2.DOC offline");
}, {isolation: false});

// A narrow screen: the terminal keeps its 80 columns, scaled, and the entry
// line takes the answers.
cases.narrow_screen = () => withBrowser(async ({open}) => {
  const page = await open();
  await page.setViewportSize({width: 400, height: 800});
  await start(page, "CRAWLGND");
  assert.equal(await page.isVisible("#entry-line"), true);
  for (const line of answerLines("CRAWLGND")) {
    await page.fill("#entry-text", line);
    await page.press("#entry-text", "Enter");
  }
  await waitForEnd(page);
  const width = await page.evaluate(() =>
      document.querySelector("#terminal .xterm-screen").getBoundingClientRect().width);
  assert.ok(width <= 400, `the terminal is ${width} px wide`);
  await page.evaluate(() => window.scrollTo(0, 0));
  await shot(page, "narrow-CRAWLGND");
  assertSameBytes(await downloaded(page, "crane1.dat"), expectedListing("CRAWLGND"), "crane1.dat");
});

// SOLE1's task before the run, at the size of a laptop's screen.
cases.sole1_task_screen = () => withBrowser(async ({open}) => {
  const page = await open();
  await page.click('#programs button[data-program="SOLE1"]');
  await page.waitForFunction(() => document.querySelector("#task-text").value.includes("KF"));
  assert.equal(await page.isVisible(".task-layout"), true);
  await shot(page, "SOLE1-task");
});

// The help the programs' --help points to: the page's link to it, and from
// there each program's manual page.
cases.help_pages = () => withBrowser(async ({open}) => {
  const page = await open();
  const href = await page.getAttribute('header a[href$="help/index.html"]', "href");
  assert.equal(href, "help/index.html");
  await page.goto(new URL(href, page.url()).href);
  const programs = await page.$$eval("main li a", (links) => links.map((a) => a.textContent));
  assert.deepEqual(programs, ["SOLE1", "MASTL", "SLABFIRE", "CRAWLGND", "site-report"]);
  for (const program of programs) {
    await page.click(`main li a:text-is("${program}")`);
    // mandoc writes the "\-" of a name as a minus sign.
    const name = program.replace("-", "[-\u2212]");
    assert.match(await page.textContent("body"), new RegExp(`ИМЯ\\s+${name}\\s+[-\u2212]\\s`));
    await page.goBack();
  }
});

// ---------------------------------------------------------------- main
let failed = 0;
for (const [name, run] of Object.entries(cases)) {
  if (wanted.length && !wanted.includes(name)) continue;
  const started = Date.now();
  try {
    await run();
    console.log(`ok ${name} (${Date.now() - started} ms)`);
  } catch (error) {
    ++failed;
    console.log(`FAILED ${name}: ${error.stack || error}`);
  }
}
if (wanted.some((name) => !(name in cases))) {
  console.log("no such case: " + wanted.filter((name) => !(name in cases)).join(" "));
  failed = failed || 1;
}
process.exit(failed ? 1 : 0);
