// After the program's factory (NAME.js defines `Module` as a function that
// makes and runs the program, so that a worker's own names and the program's
// stay apart): run as a script by node, NAME.js starts the program at once,
// on the arguments after its name.
if (typeof process === 'object' && typeof require === 'function' && typeof module === 'object' &&
    require.main === module) {
  Module();
}
