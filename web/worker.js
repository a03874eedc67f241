// One run of one program. The page sends {type: "start", program, args, files,
// input, shared}; the worker makes the host object the program's platform
// calls (globalThis.calcHost), loads NAME.js and runs its main. What the
// program does comes back to the page as messages:
//   {type: "out", stream, bytes}      a write to the screen (1) or the error stream (2)
//   {type: "keyMode", on}             the editors' key mode on or off
//   {type: "file", name, bytes}       a file's whole content after each write
//   {type: "exit", code}              the end of the run, with its exit code
//   {type: "failed", message}         the program could not be loaded or crashed
//
// Typed input comes through `shared`, a SharedArrayBuffer the page fills (see
// shared_input.js for its layout): the program waits on it with Atomics.wait.
// A run on an answer file gets `input` (the file's bytes) instead and reads it
// as redirected input.
"use strict";

importScripts("shared_input.js");

const files = new Map();    // name -> Uint8Array: the folder of the run
const handles = new Map();  // handle -> {name, mode: "write" | "read", at}
let nextHandle = 3;

const kAccessDenied = -1;
const kPathNotFound = -2;

function post(message, transfer) { self.postMessage(message, transfer || []); }

function reportFile(name) {
  const bytes = files.get(name).slice();
  post({type: "file", name, bytes}, [bytes.buffer]);
}

// The folder of a run is flat: a name with a folder part names a folder that
// is not there.
function checkName(name) {
  if (name === "" || name.includes("/") || name === "." || name === "..") return kPathNotFound;
  return 0;
}

function appended(old, bytes) {
  const joined = new Uint8Array(old.length + bytes.length);
  joined.set(old);
  joined.set(bytes, old.length);
  return joined;
}

function makeHost(program, args, input, shared) {
  const reader = input ? null : new SharedInputReader(shared);
  let inputAt = 0;
  return {
    inputIsTerminal: () => input === null,
    outputIsTerminal: () => true,
    readInput(max) {
      if (reader) return reader.read(max);
      if (inputAt >= input.length) return null;
      const bytes = input.slice(inputAt, inputAt + max);
      inputAt += bytes.length;
      return bytes;
    },
    inputReady(waitMs) { return reader ? reader.ready(waitMs) : true; },
    write(stream, bytes) {
      const copy = bytes.slice();
      post({type: "out", stream, bytes: copy}, [copy.buffer]);
    },
    takeBreak() { return reader ? reader.takeBreak() : false; },
    setKeyMode(on) { post({type: "keyMode", on: !!on}); },

    createFile(name) {
      const error = checkName(name);
      if (error) return error;
      files.set(name, new Uint8Array(0));
      reportFile(name);
      const handle = nextHandle++;
      handles.set(handle, {name, mode: "write"});
      return handle;
    },
    openOrCreate(name) {
      const error = checkName(name);
      if (error) return error;
      const created = !files.has(name);
      if (created) {
        files.set(name, new Uint8Array(0));
        reportFile(name);
      }
      const handle = nextHandle++;
      handles.set(handle, {name, mode: "read", at: 0});
      return {handle, created};
    },
    writeFile(handle, bytes) {
      const file = handles.get(handle);
      if (!file || file.mode !== "write") return kAccessDenied;
      files.set(file.name, appended(files.get(file.name), bytes));
      reportFile(file.name);
      return 0;
    },
    readFile(handle, max) {
      const file = handles.get(handle);
      if (!file || file.mode !== "read") return null;
      const bytes = files.get(file.name).slice(file.at, file.at + max);
      file.at += bytes.length;
      return bytes;
    },
    closeFile(handle) {
      return handles.delete(handle) ? 0 : kAccessDenied;
    },
    prepareReplaced(name) {
      const error = checkName(name);
      if (error) return error;
      if (!files.has(name)) {
        files.set(name, new Uint8Array(0));
        reportFile(name);
      }
      return 0;
    },
    replaceFile(name, bytes) {
      const error = checkName(name);
      if (error) return error;
      files.set(name, bytes.slice());
      reportFile(name);
      return 0;
    },
    readNamedFile(name, limit) {
      if (checkName(name)) return {status: "missing"};
      const bytes = files.get(name);
      if (!bytes) return {status: "missing"};
      if (bytes.length > limit) return {status: "tooLarge"};
      return {status: "read", bytes: bytes.slice()};
    },
    isNamedFolder: () => false,
    arguments: () => args.slice(),
  };
}

let ended = false;
function end(code) {
  if (ended) return;
  ended = true;
  post({type: "exit", code});
}

function fail(message) {
  if (ended) return;
  ended = true;
  post({type: "failed", message: String(message)});
}

self.addEventListener("error", (event) => fail(event.message));
self.addEventListener("unhandledrejection", (event) => {
  const reason = event.reason;
  if (reason && reason.name === "ExitStatus") end(reason.status);
  else fail(reason && reason.message ? reason.message : reason);
});

self.onmessage = (event) => {
  const message = event.data;
  if (message.type !== "start") return;
  for (const [name, bytes] of Object.entries(message.files || {})) files.set(name, bytes);
  globalThis.calcHost = makeHost(message.program, message.args || [], message.input || null,
                                 message.shared);
  const settings = {
    arguments: message.args || [],
    thisProgram: message.program,
    noExitRuntime: false,
    onExit: end,
    onAbort: (what) => fail(what),
    print: (text) => calcHost.write(1, new TextEncoder().encode(text + "\n")),
    printErr: (text) => calcHost.write(2, new TextEncoder().encode(text + "\n")),
    locateFile: (path) => path,
  };
  // NAME.js either reads the global Module and starts main itself, or makes
  // Module a factory that takes the settings.
  self.Module = settings;
  try {
    importScripts(message.program + ".js");
    if (typeof self.Module === "function") {
      Promise.resolve(self.Module(settings)).catch((error) => {
        if (error && error.name === "ExitStatus") end(error.status);
        else fail(error && error.message ? error.message : error);
      });
    }
  } catch (error) {
    if (error && error.name === "ExitStatus") end(error.status);
    else fail(error && error.message ? error.message : error);
  }
};
