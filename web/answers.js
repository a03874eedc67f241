// Code page 866 text, and the answers of a run as an answer file: one line a
// finished entry, as the program took it.
"use strict";

const kCp866UpperHalf =
    "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмноп░▒▓│┤╡╢╖╕╣║╗╝╜╛┐" +
    "└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀рстуфхцчшщъыьэюяЁёЄєЇїЎў°∙·√№¤■\u00a0";
const kCp866Bytes = new Map([...kCp866UpperHalf].map((c, i) => [c, 0x80 + i]));

function decodeCp866(bytes) {
  let text = "";
  for (const b of bytes) text += b < 0x80 ? String.fromCharCode(b) : kCp866UpperHalf[b - 0x80];
  return text;
}

// A character code page 866 lacks becomes "?", as the programs take it.
function cp866Byte(character) {
  const code = character.codePointAt(0);
  if (code < 0x80) return code;
  return kCp866Bytes.get(character) ?? 0x3f;
}

function encodeCp866(text) {
  return Uint8Array.from([...text], cp866Byte);
}

// Text of a file as a student's editor would show it: UTF-8 when it is valid
// UTF-8 holding more than ASCII, otherwise code page 866.
function decodeTaskText(bytes) {
  if (bytes.some((b) => b >= 0x80)) {
    try {
      return new TextDecoder("utf-8", {fatal: true}).decode(bytes);
    } catch (notUtf8) {
      // code page 866 then
    }
  }
  return decodeCp866(bytes);
}

// The keys of a typed string, as a Linux terminal in raw mode gives them:
// {kind: "char", byte} (the character's CP866 byte), "enter", "backspace",
// "left", "esc", "control" (with its byte), "ignored" (another cursor or
// function key) or "end" (Ctrl-Z). Every string is one burst of keys: an Esc at
// its end starts no sequence.
function* typedKeys(text) {
  const chars = [...text];
  for (let i = 0; i < chars.length; ++i) {
    const c = chars[i];
    const code = c.codePointAt(0);
    if (c === "\r" || c === "\n") {
      if (c === "\r" && chars[i + 1] === "\n") ++i;
      yield {kind: "enter"};
    } else if (code === 0x08 || code === 0x7f) {
      yield {kind: "backspace"};
    } else if (code === 0x1b) {
      if (chars[i + 1] === "[") {
        let j = i + 2;
        let parameters = false;
        while (j < chars.length && !(chars[j] >= "@" && chars[j] <= "~")) {
          parameters = true;
          ++j;
        }
        yield {kind: chars[j] === "D" && !parameters ? "left" : "ignored"};
        i = j;
      } else if (chars[i + 1] === "O") {
        yield {kind: "ignored"};
        i += 2;
      } else {
        yield {kind: "esc"};
      }
    } else if (code === 0x1a) {
      yield {kind: "end"};
    } else if (code < 32) {
      yield {kind: "control", byte: code};
    } else {
      yield {kind: "char", byte: cp866Byte(c)};
    }
  }
}

// SLABFIRE's line editor: characters (code 32 and above) up to 126 a line;
// Backspace or Ctrl-S removes the last one, Esc or Ctrl-A the whole line;
// Ctrl-D brings back the character of the previous line at the current
// position and Ctrl-F the rest of it.
class SlabfireEditor {
  constructor() {
    this.line = [];
    this.previous = [];
  }
  key(key) {
    const line = this.line;
    switch (key.kind) {
      case "char":
        if (line.length < 126) line.push(key.byte);
        return null;
      case "backspace":
        line.pop();
        return null;
      case "esc":
        line.length = 0;
        return null;
      case "control":
        if (key.byte === 0x13) line.pop();
        else if (key.byte === 0x01) line.length = 0;
        else if (key.byte === 0x04 && line.length < this.previous.length) {
          line.push(this.previous[line.length]);
        } else if (key.byte === 0x06) {
          while (line.length < this.previous.length) line.push(this.previous[line.length]);
        }
        return null;
      case "enter": {
        this.previous = line.slice();
        this.line = [];
        return this.previous;
      }
      default:
        return null;
    }
  }
}

// MASTL's entry: ASCII characters 32 to 126, up to 255; Backspace or the Left
// arrow removes the last one, Esc the whole entry.
class MastlEditor {
  constructor() { this.line = []; }
  key(key) {
    const line = this.line;
    switch (key.kind) {
      case "char":
        if (key.byte >= 32 && key.byte <= 126 && line.length < 255) line.push(key.byte);
        return null;
      case "backspace":
      case "left":
        line.pop();
        return null;
      case "esc":
        line.length = 0;
        return null;
      case "enter": {
        const done = line.slice();
        this.line = [];
        return done;
      }
      default:
        return null;
    }
  }
}

// The answers of one run: lines finished by the page's own line editing and
// lines the program's editor finished from raw keys.
class AnswerRecorder {
  constructor(program) {
    this.lines = [];
    this.ended = false;
    this.editor = program === "SLABFIRE" ? new SlabfireEditor()
                : program === "MASTL" ? new MastlEditor() : null;
  }
  // A line the page finished (line mode).
  line(text) {
    if (!this.ended) this.lines.push(text);
  }
  // Keys passed raw to the program (key mode); gives true when a line ended.
  keys(text) {
    if (!this.editor || this.ended) return false;
    let finished = false;
    for (const key of typedKeys(text)) {
      if (key.kind === "end") {
        if (this.editor.line.length) this.lines.push(decodeCp866(this.editor.line));
        this.ended = true;
        return true;
      }
      const done = this.editor.key(key);
      if (done) {
        this.lines.push(decodeCp866(done));
        finished = true;
      }
    }
    return finished;
  }
  text() {
    return this.lines.map((line) => line + "\n").join("");
  }
}

if (typeof module !== "undefined") {
  module.exports = {decodeCp866, encodeCp866, decodeTaskText, typedKeys, AnswerRecorder};
}
