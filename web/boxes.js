// boxes.js: the program's message boxes and its About box, as modal <dialog>s whose
// answers go to the queue, and a pad's keys for them.
"use strict";

(() => {
  const page = corvanePage;
  const IDOK = 1, IDCANCEL = 2;
  let iconUrl = "icon-32.png";
  // When each box opened and closed, so that the benchmark can leave those times out.
  const boxTimes = [];

  function setIcon(png) {
    iconUrl = URL.createObjectURL(new Blob([png], { type: "image/png" }));
  }

  function exclamationIcon() {
    const ns = "http://www.w3.org/2000/svg";
    const svg = document.createElementNS(ns, "svg");
    svg.setAttribute("width", "32");
    svg.setAttribute("height", "32");
    svg.setAttribute("viewBox", "0 0 32 32");
    svg.setAttribute("aria-hidden", "true");
    svg.innerHTML =
      '<path d="M16 2 L31 29 H1 Z" fill="#f7c600" stroke="#8a6d00" stroke-width="1.5"/>' +
      '<rect x="14.5" y="10" width="3" height="11" fill="#000"/>' +
      '<rect x="14.5" y="23" width="3" height="3" fill="#000"/>';
    return svg;
  }

  function modalOpen() {
    return document.querySelector("dialog[open]") !== null;
  }

  // A modal <dialog> with a caption bar; its answer goes to the queue when it closes.
  function openDialog(serial, caption, escapeAnswer, fill) {
    const dialog = document.createElement("dialog");
    dialog.className = "box";
    dialog.setAttribute("aria-label", caption);
    const bar = document.createElement("div");
    bar.className = "box-caption";
    const title = document.createElement("span");
    title.textContent = caption;
    const close = document.createElement("button");
    close.className = "box-close";
    close.textContent = "✕";
    close.tabIndex = -1;
    close.setAttribute("aria-label", "关闭");
    bar.append(title, close);
    dialog.append(bar);
    let answered = false;
    const answer = (value) => {
      if (answered) return;
      answered = true;
      dialog.close();
      dialog.remove();
      page.focusCanvas();
      page.push({ kind: page.KIND_ANSWER, down: serial, value });
    };
    close.addEventListener("click", () => answer(escapeAnswer));
    dialog.addEventListener("cancel", (e) => {
      e.preventDefault();
      answer(escapeAnswer);
    });
    fill(dialog, answer);
    page.closeMenu();
    document.body.append(dialog);
    dialog.showModal();
    const focus = dialog.querySelector("button[autofocus]");
    if (focus) focus.focus();
  }

  function showMessageBox(serial, caption, text, withCancel) {
    const times = [performance.now(), null];
    boxTimes.push(times);
    // A box without Cancel answers OK to Esc, as a window system's box does.
    openDialog(serial, caption, withCancel ? IDCANCEL : IDOK, (dialog, answer) => {
      const body = document.createElement("div");
      body.className = "box-body";
      const message = document.createElement("p");
      message.className = "box-text";
      message.textContent = text;
      body.append(exclamationIcon(), message);
      const buttons = document.createElement("div");
      buttons.className = "box-buttons";
      const ok = document.createElement("button");
      ok.textContent = "确定";
      ok.autofocus = true;
      ok.addEventListener("click", () => answer(IDOK));
      dialog.addEventListener("close", () => (times[1] = performance.now()));
      buttons.append(ok);
      if (withCancel) {
        const cancel = document.createElement("button");
        cancel.textContent = "取消";
        cancel.addEventListener("click", () => answer(IDCANCEL));
        buttons.append(cancel);
      }
      dialog.append(body, buttons);
    });
  }

  // The dialog font at its size, for the program's dialog units: the advance of the 52
  // Latin letters and the height of a line, in whole pixels.
  function measureDialogFont(points) {
    const measure = document.createElement("canvas").getContext("2d");
    measure.font = `${points}pt CorvaneText, sans-serif`;
    const metrics = measure.measureText("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return {
      lettersAdvance: Math.round(metrics.width),
      lineHeight: Math.ceil(metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent),
    };
  }

  // The description's positions and sizes are in pixels. On a narrow screen the page's
  // style lets the controls flow instead, so that the box fits (page.css).
  function showDialog(description) {
    openDialog(description.serial, description.caption, IDCANCEL, (dialog, answer) => {
      const form = document.createElement("div");
      form.className = "form";
      form.style.width = `${description.width}px`;
      form.style.height = `${description.height}px`;
      form.style.font = `${description.points}pt CorvaneText, sans-serif`;
      for (const control of description.controls) {
        let element;
        if (control.kind === "icon") {
          element = document.createElement("img");
          element.src = iconUrl;
          element.width = 32;
          element.height = 32;
          element.alt = "";
        } else if (control.kind === "text") {
          element = document.createElement("p");
          element.textContent = control.text;
          element.style.whiteSpace = "nowrap";
        } else {
          element = document.createElement("button");
          element.textContent = control.text;
          element.autofocus = true;
          element.style.width = `${control.w}px`;
          element.style.height = `${control.h}px`;
          element.addEventListener("click", () => answer(control.id));
        }
        element.style.left = `${control.x}px`;
        element.style.top = `${control.y}px`;
        form.append(element);
      }
      dialog.append(form);
    });
  }

  // A pad's key for the box that is open: Enter presses the focused button (the
  // default one when the box opens), Esc closes it, left and right move between its
  // buttons.
  function boxKey(vk, down) {
    const dialog = document.querySelector("dialog[open]");
    if (!dialog || !down) return;
    const buttons = [...dialog.querySelectorAll("button:not(.box-close)")];
    const focused = buttons.indexOf(document.activeElement);
    if (vk === 13) (focused >= 0 ? buttons[focused] : buttons[0])?.click();
    else if (vk === 27) dialog.querySelector(".box-close").click();
    else if ((vk === 37 || vk === 39) && buttons.length > 0) {
      const step = vk === 39 ? 1 : buttons.length - 1;
      buttons[((focused < 0 ? 0 : focused) + step) % buttons.length].focus();
    }
  }

  page.add({
    setIcon, setCaption: (text) => (document.title = text), showMessageBox, showDialog,
    measureDialogFont, boxKey, boxTimes, dialogOpen: modalOpen,
  });
})();
