// The calls of platform_web.cc, made on one host object: globalThis.calcHost,
// which the page's worker defines before it loads the program; or, under node
// without one, the host made here on the standard streams and the files of
// the current folder.
//
// The host (all bytes are Uint8Array, names JS strings relative to the
// folder of the run):
//   inputIsTerminal(), outputIsTerminal(): boolean
//   readInput(max): Uint8Array | null (the end) | "break" (Ctrl-C while waiting)
//   inputReady(waitMs): boolean
//   write(stream, bytes): stream 1 the screen, 2 the error stream
//   takeBreak(): boolean, clearing it; setKeyMode(on)
//   createFile(name): handle >= 0 or an error; openOrCreate(name): {handle,
//   created} or an error; writeFile(handle, bytes), closeFile(handle),
//   prepareReplaced(name), replaceFile(name, bytes): 0 or an error;
//   readFile(handle, max): Uint8Array (empty at the end) | null (failed)
//   readNamedFile(name, limit): {status: "read"|"missing"|"notAFile"|
//   "tooLarge"|"failed", bytes}; isNamedFolder(name): boolean
//   arguments(): string[]
// The errors: -1 access denied (and any failure without a number of its
// own), -2 path not found, -3 disk full, -4 too many open files, -5 write
// protected, -6 not ready, -7 device failure.

mergeInto(LibraryManager.library, {
  $calcState: {
    host: null,
    // Bytes kept for calc_take_pending.
    pending: null,
  },

  // The host under node: the standard streams, and files through node's fs
  // in the current folder, as the POSIX programs have them.
  $calcNodeHost: function() {
    var fs = require('fs');
    var tty = require('tty');
    var constants = fs.constants;
    var pause = new Int32Array(new SharedArrayBuffer(4));
    var sleep = function(ms) { Atomics.wait(pause, 0, 0, ms); };
    var codes = {
      ENOENT: -2, ENOTDIR: -2, ENAMETOOLONG: -2,
      ENOSPC: -3, EDQUOT: -3, EFBIG: -3,
      EMFILE: -4, ENFILE: -4,
      EROFS: -5,
      ENXIO: -6, ENODEV: -6,
      EIO: -7,
    };
    var errorOf = function(e) { return (e && codes[e.code]) || -1; };
    var keyMode = false;
    var brokenIn = false;
    // Writes every byte; a stream another program made non-blocking is
    // waited for, and a screen that is gone loses its text.
    var writeAll = function(fd, bytes) {
      var at = 0;
      while (at < bytes.length) {
        var n;
        try {
          n = fs.writeSync(fd, bytes, at, bytes.length - at);
        } catch (e) {
          if (e.code === 'EAGAIN') { sleep(5); continue; }
          return errorOf(e);
        }
        if (n === 0) return -3;
        at += n;
      }
      return 0;
    };
    // True for an existing regular file without any write permission: it is
    // refused for writing, whoever runs the program.
    var readOnly = function(name) {
      try {
        var info = fs.statSync(name);
        return info.isFile() && (info.mode & 146) === 0;  // 0o222
      } catch (e) {
        return false;
      }
    };
    var openFile = function(name, flags, mode) {
      try {
        return fs.openSync(name, flags, mode);
      } catch (e) {
        return errorOf(e);
      }
    };
    return {
      inputIsTerminal: function() { return tty.isatty(0); },
      outputIsTerminal: function() { return tty.isatty(1); },
      readInput: function(max) {
        if (brokenIn) return null;
        var bytes = new Uint8Array(max);
        for (;;) {
          var n;
          try {
            n = fs.readSync(0, bytes, 0, max, null);
          } catch (e) {
            if (e.code === 'EAGAIN') { sleep(5); continue; }
            if (e.code === 'EOF') return null;
            brokenIn = true;
            return null;
          }
          if (n === 0) return null;
          // In the key mode Ctrl-C comes as a byte: it is the break.
          if (keyMode && bytes.subarray(0, n).indexOf(3) >= 0) return 'break';
          return bytes.subarray(0, n);
        }
      },
      inputReady: function(waitMs) { return true; },
      write: function(stream, bytes) { writeAll(stream, bytes); },
      takeBreak: function() { return false; },
      setKeyMode: function(on) {
        keyMode = !!on;
        try {
          if (tty.isatty(0)) process.stdin.setRawMode(keyMode);
        } catch (e) {
        }
      },

      createFile: function(name) {
        if (readOnly(name)) return -1;
        return openFile(name, constants.O_WRONLY | constants.O_CREAT | constants.O_TRUNC, 438);
      },
      openOrCreate: function(name) {
        var created = false;
        var fd;
        try {
          fd = fs.openSync(name, constants.O_RDONLY);
        } catch (e) {
          if (e.code !== 'ENOENT') return errorOf(e);
          try {
            fd = fs.openSync(name, constants.O_RDONLY | constants.O_CREAT | constants.O_EXCL, 438);
            created = true;
          } catch (e2) {
            // Made by someone else in between: opened as it is.
            if (e2.code !== 'EEXIST') return errorOf(e2);
            fd = openFile(name, constants.O_RDONLY);
            if (fd < 0) return fd;
          }
        }
        try {
          // A folder is no file to read.
          if (fs.fstatSync(fd).isDirectory()) {
            fs.closeSync(fd);
            return -1;
          }
        } catch (e) {
          return errorOf(e);
        }
        return {handle: fd, created: created};
      },
      writeFile: function(handle, bytes) { return writeAll(handle, bytes); },
      readFile: function(handle, max) {
        var bytes = new Uint8Array(max);
        try {
          return bytes.subarray(0, fs.readSync(handle, bytes, 0, max, null));
        } catch (e) {
          return null;
        }
      },
      closeFile: function(handle) {
        try {
          fs.closeSync(handle);
          return 0;
        } catch (e) {
          return errorOf(e);
        }
      },
      prepareReplaced: function(name) {
        if (readOnly(name)) return -1;
        var fd = openFile(name, constants.O_WRONLY | constants.O_CREAT, 438);
        if (fd < 0) return fd;
        return this.closeFile(fd);
      },
      // The new content goes to a temporary file beside the old one, renamed
      // over it once complete: a failure leaves the earlier file as it was.
      replaceFile: function(name, bytes) {
        if (readOnly(name)) return -1;
        var old = null;
        try {
          old = fs.statSync(name);
          if (!old.isFile()) old = null;
        } catch (e) {
        }
        // The old file's permissions, or those of any new file; while it is
        // written only its owner may read it.
        var finalMode = old ? old.mode & 4095 : 438 & ~process.umask();
        var privateMode = old ? old.mode & 384 : 384;
        var temp;
        var fd = -1;
        for (var attempt = 0; attempt < 100 && fd < 0; ++attempt) {
          temp = name + '.tmp' + process.pid + '_' + attempt;
          try {
            fd = fs.openSync(temp, constants.O_WRONLY | constants.O_CREAT | constants.O_EXCL,
                             privateMode);
          } catch (e) {
            if (e.code !== 'EEXIST') return errorOf(e);
          }
        }
        if (fd < 0) return -1;
        var error = writeAll(fd, bytes);
        try {
          if (error === 0) fs.fsyncSync(fd);
          if (error === 0 && (fs.fstatSync(fd).mode & 4095) !== finalMode) {
            fs.fchmodSync(fd, finalMode);
          }
        } catch (e) {
          error = errorOf(e);
        }
        try {
          fs.closeSync(fd);
        } catch (e) {
          if (error === 0) error = errorOf(e);
        }
        try {
          if (error === 0) fs.renameSync(temp, name);
        } catch (e) {
          error = errorOf(e);
        }
        if (error !== 0) {
          try {
            fs.unlinkSync(temp);
          } catch (e) {
          }
        }
        return error;
      },
      readNamedFile: function(name, limit) {
        var fd;
        try {
          // Opened without waiting, so a pipe or a device is turned away.
          fd = fs.openSync(name, constants.O_RDONLY | constants.O_NONBLOCK);
        } catch (e) {
          return {status: e.code === 'ENOENT' || e.code === 'ENOTDIR' ? 'missing' : 'failed'};
        }
        try {
          var info = fs.fstatSync(fd);
          if (!info.isFile()) return {status: 'notAFile'};
          if (info.size > limit) return {status: 'tooLarge'};
          var chunks = [];
          var total = 0;
          for (;;) {
            var chunk = new Uint8Array(65536);
            var n = fs.readSync(fd, chunk, 0, chunk.length, null);
            if (n === 0) break;
            chunks.push(chunk.subarray(0, n));
            total += n;
            if (total > limit) return {status: 'tooLarge'};
          }
          var bytes = new Uint8Array(total);
          var at = 0;
          chunks.forEach(function(c) { bytes.set(c, at); at += c.length; });
          return {status: 'read', bytes: bytes};
        } catch (e) {
          return {status: 'failed'};
        } finally {
          fs.closeSync(fd);
        }
      },
      isNamedFolder: function(name) {
        try {
          return fs.statSync(name).isDirectory();
        } catch (e) {
          return false;
        }
      },
      arguments: function() { return process.argv.slice(2); },
    };
  },

  $calcHostObject__deps: ['$calcState', '$calcNodeHost'],
  $calcHostObject: function() {
    if (!calcState.host) {
      if (globalThis.calcHost) {
        calcState.host = globalThis.calcHost;
      } else if (ENVIRONMENT_IS_NODE) {
        calcState.host = calcNodeHost();
      } else {
        throw new Error('no calcHost: the worker defines it before it loads the program');
      }
    }
    return calcState.host;
  },

  // Keeps `bytes` for calc_take_pending; gives their number.
  $calcKeep__deps: ['$calcState'],
  $calcKeep: function(bytes) {
    calcState.pending = bytes;
    return bytes.length;
  },

  calc_input_is_terminal__deps: ['$calcHostObject'],
  calc_input_is_terminal: function() { return calcHostObject().inputIsTerminal() ? 1 : 0; },

  calc_output_is_terminal__deps: ['$calcHostObject'],
  calc_output_is_terminal: function() { return calcHostObject().outputIsTerminal() ? 1 : 0; },

  calc_read_input__deps: ['$calcHostObject'],
  calc_read_input: function(buffer, size) {
    var bytes = calcHostObject().readInput(size);
    if (bytes === 'break') return -1;
    if (bytes === null || bytes === undefined) return 0;
    var n = Math.min(bytes.length, size);
    HEAPU8.set(bytes.subarray(0, n), buffer);
    return n;
  },

  calc_input_ready__deps: ['$calcHostObject'],
  calc_input_ready: function(waitMs) { return calcHostObject().inputReady(waitMs) ? 1 : 0; },

  calc_write__deps: ['$calcHostObject'],
  calc_write: function(stream, bytes, size) {
    calcHostObject().write(stream, HEAPU8.subarray(bytes, bytes + size));
  },

  calc_take_break__deps: ['$calcHostObject'],
  calc_take_break: function() { return calcHostObject().takeBreak() ? 1 : 0; },

  calc_set_key_mode__deps: ['$calcHostObject'],
  calc_set_key_mode: function(on) { calcHostObject().setKeyMode(on !== 0); },

  calc_create_file__deps: ['$calcHostObject'],
  calc_create_file: function(name) { return calcHostObject().createFile(UTF8ToString(name)); },

  calc_open_or_create__deps: ['$calcHostObject'],
  calc_open_or_create: function(name, created) {
    var result = calcHostObject().openOrCreate(UTF8ToString(name));
    if (typeof result === 'number') return result;
    HEAP32[created >> 2] = result.created ? 1 : 0;
    return result.handle;
  },

  calc_write_file__deps: ['$calcHostObject'],
  calc_write_file: function(handle, bytes, size) {
    return calcHostObject().writeFile(handle, HEAPU8.subarray(bytes, bytes + size));
  },

  calc_read_file__deps: ['$calcHostObject'],
  calc_read_file: function(handle, buffer, size) {
    var bytes = calcHostObject().readFile(handle, size);
    if (bytes === null || bytes === undefined) return -1;
    var n = Math.min(bytes.length, size);
    HEAPU8.set(bytes.subarray(0, n), buffer);
    return n;
  },

  calc_close_file__deps: ['$calcHostObject'],
  calc_close_file: function(handle) { return calcHostObject().closeFile(handle); },

  calc_prepare_replaced__deps: ['$calcHostObject'],
  calc_prepare_replaced: function(name) {
    return calcHostObject().prepareReplaced(UTF8ToString(name));
  },

  calc_replace_file__deps: ['$calcHostObject'],
  calc_replace_file: function(name, bytes, size) {
    return calcHostObject().replaceFile(UTF8ToString(name), HEAPU8.subarray(bytes, bytes + size));
  },

  // 0 read (the bytes kept), 1 missing, 2 not a file, 3 too large, 4 failed.
  calc_read_named_file__deps: ['$calcHostObject', '$calcKeep'],
  calc_read_named_file: function(name, limit, size) {
    var result = calcHostObject().readNamedFile(UTF8ToString(name), limit);
    var statuses = {read: 0, missing: 1, notAFile: 2, tooLarge: 3, failed: 4};
    var status = result && result.status in statuses ? statuses[result.status] : 4;
    if (status === 0) HEAPU32[size >> 2] = calcKeep(result.bytes);
    return status;
  },

  calc_is_named_folder__deps: ['$calcHostObject'],
  calc_is_named_folder: function(name) {
    return calcHostObject().isNamedFolder(UTF8ToString(name)) ? 1 : 0;
  },

  calc_argument_count__deps: ['$calcHostObject'],
  calc_argument_count: function() { return calcHostObject().arguments().length; },

  // The argument's UTF-8 bytes, kept.
  calc_argument__deps: ['$calcHostObject', '$calcKeep'],
  calc_argument: function(index) {
    return calcKeep(new TextEncoder().encode(calcHostObject().arguments()[index]));
  },

  calc_take_pending__deps: ['$calcState'],
  calc_take_pending: function(buffer) {
    if (calcState.pending) HEAPU8.set(calcState.pending, buffer);
    calcState.pending = null;
  },
});
