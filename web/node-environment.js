// Under node the program sees the environment of the shell that started it (SDL's drivers,
// SURVIVOR_FONT), as a desktop build does.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  Object.assign(ENV, process.env);
});
