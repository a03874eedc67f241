// The typed input of a run, shared by the page (which writes the keys) and the
// worker (where the program waits for them). A SharedArrayBuffer holds eight
// 32-bit counters and a ring of bytes:
//   [0] a change count: every write, end of input and Ctrl-C adds one, and the
//       program's wait is on it
//   [1] the bytes written so far, [2] the bytes read so far (the ring's
//       positions are these modulo its size)
//   [3] 1 while a Ctrl-C is pending
//   [4] 0, or 1 + the count of bytes written where the end of input was given
//       (a Ctrl-D on an empty line, as on a terminal)
"use strict";

const kSharedCounters = 8;
const kSharedRingSize = 1 << 18;
const kChange = 0, kWritten = 1, kRead = 2, kBreak = 3, kEnd = 4;

function makeSharedInput() {
  return new SharedArrayBuffer(kSharedCounters * 4 + kSharedRingSize);
}

class SharedInputWriter {
  constructor(shared) {
    this.counters = new Int32Array(shared, 0, kSharedCounters);
    this.ring = new Uint8Array(shared, kSharedCounters * 4, kSharedRingSize);
  }
  changed() {
    Atomics.add(this.counters, kChange, 1);
    Atomics.notify(this.counters, kChange);
  }
  // Gives how many of the bytes fitted (a full ring drops the rest, as a
  // terminal's full input queue does).
  write(bytes) {
    const written = Atomics.load(this.counters, kWritten);
    const read = Atomics.load(this.counters, kRead);
    const count = Math.min(bytes.length, kSharedRingSize - (written - read));
    for (let i = 0; i < count; ++i) this.ring[(written + i) % kSharedRingSize] = bytes[i];
    Atomics.store(this.counters, kWritten, written + count);
    this.changed();
    return count;
  }
  endInput() {
    Atomics.store(this.counters, kEnd, Atomics.load(this.counters, kWritten) + 1);
    this.changed();
  }
  pressBreak() {
    Atomics.store(this.counters, kBreak, 1);
    this.changed();
  }
}

class SharedInputReader {
  constructor(shared) {
    this.counters = new Int32Array(shared, 0, kSharedCounters);
    this.ring = new Uint8Array(shared, kSharedCounters * 4, kSharedRingSize);
  }
  // What a read finds now: "break", bytes, null at the end, or undefined.
  take(max) {
    const c = this.counters;
    if (Atomics.load(c, kBreak)) return "break";
    const read = Atomics.load(c, kRead);
    let available = Atomics.load(c, kWritten) - read;
    const end = Atomics.load(c, kEnd);
    if (end) {
      if (end - 1 === read) {
        Atomics.store(c, kEnd, 0);
        return null;
      }
      available = Math.min(available, end - 1 - read);
    }
    if (available <= 0) return undefined;
    const count = Math.min(available, max);
    const bytes = new Uint8Array(count);
    for (let i = 0; i < count; ++i) bytes[i] = this.ring[(read + i) % kSharedRingSize];
    Atomics.store(c, kRead, read + count);
    return bytes;
  }
  read(max) {
    for (;;) {
      const change = Atomics.load(this.counters, kChange);
      const found = this.take(max);
      if (found !== undefined) return found;
      Atomics.wait(this.counters, kChange, change);
    }
  }
  ready(waitMs) {
    const c = this.counters;
    const now = () => Atomics.load(c, kBreak) || Atomics.load(c, kEnd) ||
                      Atomics.load(c, kWritten) !== Atomics.load(c, kRead);
    const change = Atomics.load(c, kChange);
    if (now()) return true;
    if (waitMs > 0) Atomics.wait(c, kChange, change, waitMs);
    return !!now();
  }
  takeBreak() { return Atomics.exchange(this.counters, kBreak, 0) !== 0; }
}
