// The page: the program chooser, the terminal, SOLE1's task, the answers of a
// run and the files of every run, kept in the browser's storage.
"use strict";

const kPrograms = ["SOLE1", "MASTL", "SLABFIRE", "CRAWLGND"];
const kListingName = /\.(dat|doc|rez)$/i;
const kTaskName = "SOLE1.DAN";
const kExampleTask = "examples/column/SOLE1.DAN";

const $ = (id) => document.getElementById(id);
const utf8 = new TextEncoder();

// What the tests and the benchmark read.
const calcPage = {
  marks: {},       // first output, echoes
  run: null,       // the current or last run
  screenText,
  cursorLine: () => {
    const buffer = term.buffer.active;
    return buffer.getLine(buffer.baseY + buffer.cursorY).translateToString(true);
  },
  db: null,
};
window.calcPage = calcPage;

// ---------------------------------------------------------------- storage
// Two stores: "runs" (one record a run) and "files" ({run, name, bytes}), each
// file put again after every write the program makes.
function openStorage() {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open("site-calculators", 1);
    request.onupgradeneeded = () => {
      const db = request.result;
      db.createObjectStore("runs", {keyPath: "id", autoIncrement: true});
      db.createObjectStore("files", {keyPath: ["run", "name"]}).createIndex("run", "run");
    };
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

function stored(storeNames, mode, work) {
  return new Promise((resolve, reject) => {
    const transaction = calcPage.db.transaction(storeNames, mode, {durability: "relaxed"});
    const result = work(transaction);
    if (transaction.commit) transaction.commit();
    transaction.oncomplete = () => resolve(result && "result" in result ? result.result : result);
    transaction.onerror = () => reject(transaction.error);
  });
}

const putRun = (run) => stored("runs", "readwrite", (t) => t.objectStore("runs").put(run));
const putFileNow = (file) => stored("files", "readwrite", (t) => t.objectStore("files").put(file));

// A program writes its listing a few bytes at a time: each file has at most
// one write to the storage under way, and the newest bytes wait for it, so
// the storage never lags behind the program by more than one write. Until
// that write is done the bytes are also in localStorage, which keeps them
// through a reload or a closed tab that comes first (the next start of the
// page stores them).
const kJournal = "calc-file:";
const fileWrites = new Map();  // "run/name" -> {busy, next}

const toBase64 = (bytes) => {
  let text = "";
  for (let i = 0; i < bytes.length; i += 0x8000) {
    text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  }
  return btoa(text);
};
const fromBase64 = (text) => Uint8Array.from(atob(text), (c) => c.charCodeAt(0));

function journal(file) {
  const key = `${kJournal}${file.run}:${file.name}`;
  try {
    localStorage.setItem(key, JSON.stringify({made: file.made, bytes: toBase64(file.bytes)}));
  } catch (full) {
    // IndexedDB alone then
  }
  return key;
}

function putFile(file) {
  const key = `${file.run}/${file.name}`;
  const journalKey = journal(file);
  const entry = fileWrites.get(key) || {busy: null, next: null};
  fileWrites.set(key, entry);
  entry.next = file;
  if (!entry.busy) {
    entry.busy = (async () => {
      while (entry.next) {
        const next = entry.next;
        entry.next = null;
        await putFileNow(next);
      }
      localStorage.removeItem(journalKey);
      entry.busy = null;
      fileWrites.delete(key);
    })();
  }
  return entry.busy;
}

// The writes a reload or a closed tab cut off.
async function storeJournal() {
  for (const key of Object.keys(localStorage).filter((k) => k.startsWith(kJournal))) {
    const rest = key.slice(kJournal.length);
    const at = rest.indexOf(":");
    const {made, bytes} = JSON.parse(localStorage.getItem(key));
    await putFileNow({run: Number(rest.slice(0, at)), name: rest.slice(at + 1), made,
                      bytes: fromBase64(bytes)});
    localStorage.removeItem(key);
  }
}
calcPage.filesStored = () => Promise.all([...fileWrites.values()].map((e) => e.busy));
const allRuns = () => stored("runs", "readonly", (t) => t.objectStore("runs").getAll());
const getFile = (run, name) =>
    stored("files", "readonly", (t) => t.objectStore("files").get([run, name]));
const allFiles = () => stored("files", "readonly", (t) => t.objectStore("files").getAll());

function deleteRun(id) {
  return stored(["runs", "files"], "readwrite", (t) => {
    t.objectStore("runs").delete(id);
    t.objectStore("files").delete(IDBKeyRange.bound([id], [id, []]));
  });
}

// ---------------------------------------------------------------- terminal
const term = new Terminal({
  cols: 80,
  rows: 25,
  convertEol: true,
  cursorBlink: true,
  scrollback: 2000,
  fontFamily: '"DejaVu Sans Mono", "Liberation Mono", Consolas, "Courier New", monospace',
  fontSize: 16,
  theme: {background: "#000000", foreground: "#c0c0c0", cursor: "#c0c0c0"},
});
term.open($("terminal"));
try {
  // The WebGL renderer draws the box-drawing characters itself, so the
  // tables' lines join whatever the font.
  const webgl = new WebglAddon.WebglAddon();
  webgl.onContextLoss(() => webgl.dispose());
  term.loadAddon(webgl);
} catch (noWebgl) {
  // the terminal's own renderer, with the font's glyphs
}
// Shift-Tab leaves the terminal; F5 and F11 stay the browser's.
term.attachCustomKeyEventHandler((event) => {
  if (event.key === "Tab" && event.shiftKey) return false;
  if (event.key === "F5" || event.key === "F11" || event.key === "F12") return false;
  return true;
});

function screenText() {
  const buffer = term.buffer.active;
  const lines = [];
  for (let i = 0; i < buffer.length; ++i) lines.push(buffer.getLine(i).translateToString(true));
  while (lines.length && lines[lines.length - 1] === "") lines.pop();
  return lines.join("\n");
}

// The terminal keeps 80 columns: its font follows the width it is given.
let fontSizeFor16 = 0;
function fitTerminal() {
  const frame = $("terminal-frame");
  const screen = term.element.querySelector(".xterm-screen");
  if (!screen) return;
  if (!fontSizeFor16) {
    if (term.options.fontSize !== 16) term.options.fontSize = 16;
    fontSizeFor16 = screen.getBoundingClientRect().width;
    if (!fontSizeFor16) return;
  }
  const room = frame.clientWidth - 16;
  const size = Math.max(5, Math.min(18, Math.floor((16 * room / fontSizeFor16) * 4) / 4));
  if (term.options.fontSize !== size) term.options.fontSize = size;
}
new ResizeObserver(fitTerminal).observe($("terminal-frame"));

// ---------------------------------------------------------------- runs
// One run: its worker, its input, its answers and its files.
class Run {
  constructor(program, {input = null, task = null} = {}) {
    this.program = program;
    this.input = input;  // the answer file's bytes, or null when typed
    this.task = task;    // SOLE1.DAN's bytes
    this.shared = makeSharedInput();
    this.writer = new SharedInputWriter(this.shared);
    this.keyMode = false;
    this.line = "";      // the line being typed in line mode
    this.answers = new AnswerRecorder(program);
    this.files = new Map();
    this.state = "running";
    this.record = {program, started: Date.now(), state: "running", code: null,
                   fromAnswers: input !== null, answers: ""};
  }

  async start() {
    this.record.id = await putRun(this.record);
    this.id = this.record.id;
    const files = {};
    if (this.task) files[kTaskName] = this.task;
    this.worker = new Worker("worker.js");
    this.worker.onmessage = (event) => this.message(event.data);
    this.worker.onerror = (event) => this.finish("failed", null, event.message);
    this.worker.postMessage({type: "start", program: this.program, args: [], files,
                             input: this.input, shared: this.shared});
  }

  message(m) {
    switch (m.type) {
      case "out":
        if (!calcPage.marks.firstOutput) calcPage.marks.firstOutput = performance.now();
        writeEcho(m.bytes);
        break;
      case "keyMode":
        this.keyMode = m.on;
        break;
      case "file":
        if (m.name === kTaskName && this.task && sameBytes(m.bytes, this.task)) break;
        this.files.set(m.name, m.bytes);
        putFile({run: this.id, name: m.name, bytes: m.bytes, made: "program"});
        showRuns();
        break;
      case "exit":
        this.finish(m.code === 255 && this.broken ? "broken" : "ended", m.code);
        break;
      case "failed":
        this.finish("failed", null, m.message);
        break;
    }
  }

  // Keys from the terminal or the entry line.
  typed(data) {
    if (this.state !== "running") return;
    if (this.input !== null) {
      if (data.includes("\x03")) this.pressBreak();
      return;
    }
    if (this.keyMode) {
      for (const part of data.split(/(\x03)/)) {
        if (part === "\x03") this.pressBreak();
        else if (part) {
          calcPage.marks.keySent = performance.now();
          this.writer.write(utf8.encode(part));
          if (this.answers.keys(part)) this.saveAnswers();
        }
      }
      return;
    }
    // Line mode: the page echoes and edits the line, as a terminal does.
    for (const key of [...data.replace(/\r\n/g, "\r")]) {
      if (key === "\r" || key === "\n") {
        writeEcho("\r\n");
        this.writer.write(utf8.encode(this.line + "\n"));
        this.answers.line(this.line);
        this.line = "";
        this.saveAnswers();
      } else if (key === "\x7f" || key === "\b") {
        if (this.line) {
          this.line = [...this.line].slice(0, -1).join("");
          writeEcho("\b \b");
        }
      } else if (key === "\x03") {
        this.line = "";
        this.pressBreak();
      } else if (key === "\x04") {
        // Ctrl-D: the line so far goes as it is; on an empty line, the end of input.
        if (this.line) this.writer.write(utf8.encode(this.line));
        else this.writer.endInput();
        this.line = "";
      } else if (key === "\x15") {
        // Ctrl-U: the whole line goes.
        writeEcho("\b \b".repeat([...this.line].length));
        this.line = "";
      } else if (key >= " " && key !== "\x7f") {
        this.line += key;
        writeEcho(key);
      }
    }
  }

  pressBreak() {
    this.broken = true;
    this.writer.pressBreak();
    // A program busy computing, or one that takes no Ctrl-Break of its own,
    // ends as Ctrl-C ends any program.
    setTimeout(() => {
      if (this.state === "running") {
        this.worker.terminate();
        this.finish("broken", null);
      }
    }, 1500);
  }

  saveAnswers() {
    this.record.answers = this.answers.text();
    putRun(this.record);
  }

  finish(state, code, message) {
    if (this.state !== "running") return;
    this.state = state;
    this.record.state = state;
    this.record.code = code;
    this.record.answers = this.input !== null ? new TextDecoder().decode(this.input)
                                              : this.answers.text();
    if (this.task) this.record.task = this.task;
    putRun(this.record);
    this.worker.terminate();
    if (message) term.write(`\r\n\x1b[31m[Программа не запустилась: ${message}]\x1b[0m\r\n`);
    showStatus(this);
    showAnswers(this);
    setBusy(false);
    calcPage.filesStored().then(showRuns);
    if (state === "ended" && code === 0) makeReports(this);
    const target = state === "ended" ? $("runs-title") : $("answers-title");
    target.focus();
  }

  listingName() {
    for (const name of this.files.keys()) if (kListingName.test(name)) return name;
    return null;
  }
}

function sameBytes(a, b) {
  return a.length === b.length && a.every((x, i) => x === b[i]);
}

// Writes to the terminal; the benchmark notes when an echo is on the screen.
function writeEcho(data) {
  const keyAt = calcPage.marks.keyDown;
  term.write(data, keyAt === undefined ? undefined : () => {
    requestAnimationFrame(() => {
      if (calcPage.marks.keyDown === keyAt) {
        (calcPage.marks.echoes ||= []).push(performance.now() - keyAt);
        calcPage.marks.keyDown = undefined;
      }
    });
  });
}
document.addEventListener("keydown", (event) => {
  if (event.key.length === 1) calcPage.marks.keyDown = performance.now();
}, true);

term.onData((data) => {
  if (calcPage.run) calcPage.run.typed(data);
});

// ---------------------------------------------------------------- site-report
// The listing of a run into its document and drawing, by site-report in a
// worker of its own.
function makeReports(run) {
  const listings = [...run.files.keys()].filter((name) => kListingName.test(name));
  if (!listings.length) return;
  const worker = new Worker("worker.js");
  const files = Object.fromEntries(run.files);
  if (run.task) files[kTaskName] = run.task;
  const screen = [];
  worker.onmessage = ({data: m}) => {
    if (m.type === "out") screen.push(m.bytes);
    if (m.type === "file" && !(m.name in files)) {
      run.files.set(m.name, m.bytes);
      putFile({run: run.id, name: m.name, bytes: m.bytes, made: "site-report"});
    }
    if (m.type === "exit" || m.type === "failed") {
      worker.terminate();
      const said = new TextDecoder().decode(joinBytes(screen));
      if (m.type === "failed" || m.code !== 0) {
        $("answers-note").textContent = "site-report: " + (m.message || said.trim());
      }
      showRuns();
      showDrawing(run);
    }
  };
  worker.postMessage({type: "start", program: "site-report", args: listings, files,
                      input: new Uint8Array(), shared: makeSharedInput()});
}

function joinBytes(parts) {
  const all = new Uint8Array(parts.reduce((n, p) => n + p.length, 0));
  let at = 0;
  for (const p of parts) {
    all.set(p, at);
    at += p.length;
  }
  return all;
}

let drawingUrl = null;
function showDrawing(run) {
  const svg = [...run.files.keys()].find((name) => /\.svg$/i.test(name));
  if (drawingUrl) URL.revokeObjectURL(drawingUrl);
  drawingUrl = null;
  $("drawing").hidden = !svg;
  if (!svg) return;
  drawingUrl = URL.createObjectURL(new Blob([run.files.get(svg)], {type: "image/svg+xml"}));
  $("drawing-image").src = drawingUrl;
  $("drawing-title").textContent = "Чертёж " + svg;
}

// ---------------------------------------------------------------- the page's parts
const kStates = {
  running: "идёт",
  ended: "завершена",
  broken: "прервана (Ctrl-C)",
  failed: "не запустилась",
  cut: "оборвана: вкладка была закрыта",
};

function showStatus(run) {
  let text;
  if (run.state === "running") {
    text = run.input !== null ? `${run.program} считывает ответы из файла…`
                              : `Идёт ${run.program}. Отвечайте в терминале; Ctrl-C — прервать.`;
  } else if (run.state === "ended") {
    text = `${run.program} завершилась` + (run.record.code ? ` с кодом ${run.record.code}.` : ".") +
           " Её файлы — в списке «Файлы запусков».";
  } else {
    text = `${run.program}: ${kStates[run.state]}.`;
  }
  $("status").textContent = text;
}

function setBusy(busy) {
  for (const button of document.querySelectorAll("#programs button, #task-run, #answers-run")) {
    button.disabled = busy;
  }
  document.body.classList.toggle("busy", busy);
}

function answersFileName(run) {
  const listing = run.listingName ? run.listingName() : null;
  return (listing ? listing.replace(/\.[^.]*$/, "") : run.program.toLowerCase()) + ".answers";
}

let answersRun = null;
function showAnswers(run) {
  answersRun = run;
  $("answers").hidden = false;
  $("answers-text").value = run.record.answers;
  $("answers-title").textContent = `Ответы: ${run.program}, запуск №${run.id}`;
  $("answers-note").textContent =
      `В консоли эти ответы подаются так: ${run.program} < ${answersFileName(run)}`;
}

function download(name, bytes, type = "application/octet-stream") {
  const url = URL.createObjectURL(new Blob([bytes], {type}));
  const link = document.createElement("a");
  link.href = url;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}

function sizeText(bytes) {
  return bytes.length < 1024 ? `${bytes.length} Б`
                             : `${(bytes.length / 1024).toFixed(1).replace(".", ",")} КБ`;
}

// The list of runs, newest first, each with its files.
let runsShown = Promise.resolve();
function showRuns() {
  runsShown = runsShown.then(async () => {
    const [runs, files] = await Promise.all([allRuns(), allFiles()]);
    const list = $("run-list");
    const focused = document.activeElement && list.contains(document.activeElement)
                        ? document.activeElement.dataset.key : null;
    list.replaceChildren();
    $("runs-empty").hidden = runs.length > 0;
    for (const record of runs.sort((a, b) => b.id - a.id)) {
      const current = calcPage.run && calcPage.run.id === record.id ? calcPage.run : null;
      const state = current ? current.state : record.state;
      const item = document.createElement("li");
      item.value = record.id;
      const title = document.createElement("p");
      const when = new Date(record.started).toLocaleString("ru-RU",
          {day: "numeric", month: "long", hour: "2-digit", minute: "2-digit"});
      title.textContent = `${record.program} · ${when} · ${kStates[state] || state}` +
                          (record.code ? `, код ${record.code}` : "") +
                          (record.fromAnswers ? " · по файлу ответов" : "");
      item.append(title);
      const buttons = document.createElement("div");
      buttons.className = "buttons";
      for (const file of files.filter((f) => f.run === record.id)) {
        const button = document.createElement("button");
        button.type = "button";
        button.dataset.key = `${record.id}/${file.name}`;
        button.textContent = `${file.name} (${sizeText(file.bytes)})`;
        button.title = "Скачать файл как есть";
        // The bytes as they are now: a running program may have written more.
        button.onclick = async () => {
          await calcPage.filesStored();
          download(file.name, (await getFile(record.id, file.name)).bytes);
        };
        buttons.append(button);
      }
      if (state !== "running") {
        const answers = document.createElement("button");
        answers.type = "button";
        answers.dataset.key = `${record.id}/answers`;
        answers.textContent = "Ответы";
        answers.onclick = () => {
          showAnswers(current || {program: record.program, id: record.id, record,
                                  listingName: () => files.find((f) => f.run === record.id &&
                                      kListingName.test(f.name))?.name});
          $("answers-text").focus();
        };
        const remove = document.createElement("button");
        remove.type = "button";
        remove.className = "remove";
        remove.dataset.key = `${record.id}/delete`;
        remove.textContent = "Удалить";
        remove.onclick = async () => {
          if (!confirm(`Удалить запуск №${record.id} (${record.program}) и его файлы?`)) return;
          await deleteRun(record.id);
          showRuns();
        };
        buttons.append(answers, remove);
      }
      item.append(buttons);
      list.append(item);
    }
    if (focused) list.querySelector(`[data-key="${CSS.escape(focused)}"]`)?.focus();
  });
  return runsShown;
}

// ---------------------------------------------------------------- starting
async function startRun(program, options = {}) {
  if (calcPage.run && calcPage.run.state === "running") return;
  $("task").hidden = true;
  document.body.classList.remove("task-open");
  term.reset();
  term.focus();
  const run = new Run(program, options);
  calcPage.run = run;
  setBusy(true);
  showStatus(run);
  await run.start();
  showRuns();
}

// SOLE1's task: the student's own text is kept between visits.
let exampleTask = null;
const task = {bytes: null, utf8: false, crlf: false, edited: false};

function setTask(bytes, note) {
  task.bytes = bytes;
  task.edited = false;
  const text = decodeTaskText(bytes);
  task.utf8 = bytes.some((b) => b >= 0x80) && text !== decodeCp866(bytes);
  task.crlf = text.includes("\r\n");
  $("task-text").value = text.replace(/\r\n/g, "\n");
  $("task-note").textContent = note;
}

function taskBytes() {
  if (!task.edited) return task.bytes;
  let text = $("task-text").value;
  if (task.crlf) text = text.replace(/\n/g, "\r\n");
  return task.utf8 ? utf8.encode(text) : encodeCp866(text);
}

async function exampleTaskBytes() {
  if (!exampleTask) exampleTask = new Uint8Array(await (await fetch(kExampleTask)).arrayBuffer());
  return exampleTask;
}

async function showTask() {
  $("task").hidden = false;
  document.body.classList.add("task-open");
  if (!task.bytes) {
    const saved = localStorage.getItem("sole1-task");
    if (saved) setTask(fromBase64(saved),
                       "Ваше задание с прошлого раза.");
    else setTask(await exampleTaskBytes(), "Пример: столбчатый фундамент без подвала на трёх слоях.");
  }
  $("task-text").focus();
}

function saveTask() {
  const bytes = taskBytes();
  localStorage.setItem("sole1-task", toBase64(bytes));
}

$("task-text").addEventListener("input", () => {
  task.edited = true;
  saveTask();
});
$("task-run").onclick = () => {
  const bytes = taskBytes();
  saveTask();
  startRun("SOLE1", {task: bytes});
};
$("task-example").onclick = async () => {
  setTask(await exampleTaskBytes(), "Пример: столбчатый фундамент без подвала на трёх слоях.");
  localStorage.removeItem("sole1-task");
};
$("task-close").onclick = () => {
  $("task").hidden = true;
  document.body.classList.remove("task-open");
  term.focus();
};
$("task-save").onclick = () => download(kTaskName, taskBytes());
$("task-file").onchange = async (event) => {
  const file = event.target.files[0];
  if (!file) return;
  setTask(new Uint8Array(await file.arrayBuffer()), `Загружен файл ${file.name}.`);
  saveTask();
  event.target.value = "";
};

for (const button of document.querySelectorAll("#programs button")) {
  button.onclick = () => {
    const program = button.dataset.program;
    if (program === "SOLE1") showTask();
    else startRun(program);
  };
}

$("answers-run").onclick = () => {
  if (!answersRun) return;
  const text = $("answers-text").value;
  startRun(answersRun.program, {input: utf8.encode(text), task: answersRun.record.task || null});
};
$("answers-save").onclick = () => {
  if (answersRun) download(answersFileName(answersRun), utf8.encode($("answers-text").value));
};

// The entry line, for a screen without a keyboard: its text goes as typed keys
// and Enter.
$("entry-line").onsubmit = (event) => {
  event.preventDefault();
  const run = calcPage.run;
  if (run) run.typed($("entry-text").value + "\r");
  $("entry-text").value = "";
};
for (const button of document.querySelectorAll("#entry-line [data-key]")) {
  button.onclick = () => {
    const run = calcPage.run;
    const key = {backspace: "\x7f", esc: "\x1b", break: "\x03"}[button.dataset.key];
    if (run) run.typed(key);
    $("entry-text").focus();
  };
}

// ---------------------------------------------------------------- the start
async function main() {
  if (!self.crossOriginIsolated) {
    // The service worker reloads the page once it can supply the headers.
    $("status").textContent = window.isSecureContext
        ? "Страница готовится к работе…"
        : "Программам нужен защищённый адрес (https:// или localhost).";
  }
  calcPage.db = await openStorage();
  await storeJournal();
  // A run still marked running was cut short when its tab was closed.
  for (const record of await allRuns()) {
    if (record.state === "running") {
      record.state = "cut";
      await putRun(record);
    }
  }
  showRuns();
  fitTerminal();
  const wanted = new URLSearchParams(location.search).get("run");
  if (self.crossOriginIsolated && kPrograms.includes(wanted)) {
    if (wanted === "SOLE1") startRun(wanted, {task: await exampleTaskBytes()});
    else startRun(wanted);
  } else {
    term.write("Выберите программу вверху страницы.\r\n");
  }
}
calcPage.ready = main();
