// files.js: the browser's file picker for the program's Open: the chosen file's name
// is kept for the program, which hears the answer from the queue. The file's content is
// never read.
"use strict";

(() => {
  const page = corvanePage;
  const IDOK = 1, IDCANCEL = 2;
  const chosenFiles = new Map();

  function showFilePicker(serial) {
    const input = document.createElement("input");
    input.type = "file";
    let answered = false;
    const answer = (name) => {
      if (answered) return;
      answered = true;
      chosenFiles.set(serial, name);
      page.push({ kind: page.KIND_ANSWER, down: serial, value: name ? IDOK : IDCANCEL });
    };
    input.addEventListener("change", () => answer(input.files.length > 0 ? input.files[0].name : ""));
    input.addEventListener("cancel", () => answer(""));
    page.closeMenu();
    input.click();
  }

  function peekChosenFile(serial) {
    return chosenFiles.has(serial) ? chosenFiles.get(serial) : null;
  }

  function takeChosenFile(serial) {
    const name = chosenFiles.get(serial) || "";
    chosenFiles.delete(serial);
    return name;
  }

  page.add({ showFilePicker, peekChosenFile, takeChosenFile });
})();
