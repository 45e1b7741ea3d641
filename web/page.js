// page.js: the page around the game. It owns the DOM (canvas, menu bar, dialogs) and
// queues what the user does for the program's message loop, which takes the events
// from corvanePage; the page never calls into the program, which may be suspended.
"use strict";

var corvanePage = (() => {
  const KIND_KEY = 1, KIND_COMMAND = 2, KIND_ANSWER = 3, KIND_PAD = 4;
  const IDOK = 1, IDCANCEL = 2;
  const FSHIFT = 0x04, FCONTROL = 0x08, FALT = 0x10;

  const events = [];
  let wake = null;
  let ended = false;
  let canvas = null, context = null, picture = null;
  // The picture at its own size, which a canvas holding enlarged blocks is drawn from.
  let source = null, sourceContext = null;
  let iconUrl = "icon-32.png";
  const menus = [];
  let openMenu = null;
  // For the benchmark: the timing of the last TIMING_CAPACITY timer messages (id, start
  // and end of each), in a ring taken once so that keeping them costs no more memory as
  // the game goes on; when the module was ready to run and when the first picture
  // reached the canvas (ms since the page's start).
  const TIMING_CAPACITY = 8192;
  const timingRing = new Float64Array(TIMING_CAPACITY * 3);
  let timingCount = 0;
  let firstPicture = null;
  let moduleReady = null;

  function push(event) {
    if (ended) return;
    events.push(event);
    if (wake) {
      const resume = wake;
      wake = null;
      resume();
    }
  }

  // Waits for the next event, or until timeoutMs have passed.
  function waitForEvent(timeoutMs) {
    if (events.length > 0) return Promise.resolve();
    return new Promise((resolve) => {
      let cancel = null;
      wake = () => {
        wake = null;
        if (cancel) cancel();
        resolve();
      };
      if (timeoutMs >= 0) cancel = wakeAt(performance.now() + timeoutMs, () => wake && wake());
    });
  }

  // Calls callback once performance.now() has reached due; returns what cancels it. The
  // program waits for the due time of its next timer, so the wake-up must come neither
  // early nor late. A timer's delay is taken in whole milliseconds up (a fraction would
  // be dropped and the program woken before anything is due). A timer set while a
  // timer's task runs (as each wait is) counts as nested, and the browser stretches a
  // short nested one to 4 ms: a short wait is set from a message hop instead, which is
  // not nested, and a last fraction of a millisecond is waited with hops alone.
  // (bench/web/floor/floor.js wakes the same way.)
  function wakeAt(due, callback) {
    let timer = null;
    let cancelled = false;
    const arm = () => {
      if (!cancelled) timer = setTimeout(check, Math.max(0, Math.ceil(due - performance.now())));
    };
    const check = () => {
      timer = null;
      if (cancelled) return;
      const left = due - performance.now();
      if (left <= 0) callback();
      else if (left < 0.5) afterHop(check);
      else if (left < 4) afterHop(arm);
      else arm();
    };
    check();
    return () => {
      cancelled = true;
      if (timer !== null) clearTimeout(timer);
    };
  }

  const hop = new MessageChannel();
  const hopped = [];
  hop.port1.onmessage = () => hopped.shift()();
  function afterHop(callback) {
    hopped.push(callback);
    hop.port2.postMessage(0);
  }

  function modalOpen() {
    return document.querySelector("dialog[open]") !== null;
  }

  // ---- Keys -----------------------------------------------------------------------

  function modifiersOf(e) {
    return (e.shiftKey ? FSHIFT : 0) | (e.ctrlKey ? FCONTROL : 0) | (e.altKey ? FALT : 0);
  }

  // Keys the program uses, kept from the browser where it lets a page keep them (it
  // does not for Ctrl+N, Ctrl+T, Ctrl+W and a few more: those never reach the page).
  function isProgramKey(e) {
    return /^(Arrow|Key|Digit)|^(Space|Backspace|Delete|Insert|F6|Enter|NumpadEnter|Tab)$/.test(e.code);
  }

  // A window that stops taking keys lets go of every key it holds (as a pad pulled out
  // does): the program then sees each go up, and ignores their own key-ups later. A box
  // lets go by itself; a menu does when a key comes to it (the first may be the held
  // key's release). The touch controls are a device of their own (1), the keyboard 0.
  const KIND_LET_GO = 5;
  const TOUCH_DEVICE = 1;
  const letGo = () => push({ kind: KIND_LET_GO });
  window.addEventListener("blur", letGo);
  document.addEventListener("visibilitychange", () => {
    if (document.hidden) letGo();
  });

  function onKey(e, down) {
    if (ended || modalOpen()) return;
    if (openMenu !== null) {
      letGo();
      if (down) menuKey(e);
      e.preventDefault();
      return;
    }
    if (e.code === "F5" || e.code === "F11" || e.code === "F12") return;
    // The place and the layout's character: a letter is the layout's where it is Latin.
    push({ kind: KIND_KEY, down: down ? 1 : 0, modifiers: modifiersOf(e), code: e.code,
           key: e.key });
    if (isProgramKey(e) || e.altKey) e.preventDefault();
  }
  // A key from an on-screen control (touch.js): code and key as a US keyboard gives
  // them. It goes where a real key would, but a menu that is open closes first.
  function controlKey(code, key, down) {
    if (ended || modalOpen()) return false;
    if (openMenu !== null) closeMenu();
    push({ kind: KIND_KEY, down: down ? 1 : 0, modifiers: 0, code, key, value: TOUCH_DEVICE });
    return true;
  }

  window.addEventListener("keydown", (e) => onKey(e, true));
  window.addEventListener("keyup", (e) => onKey(e, false));

  // ---- Game pads ------------------------------------------------------------------

  // The browser tells of a pad's buttons and sticks only when asked: while a pad is
  // plugged in, each animation frame reads them, and a pad whose state changed is queued
  // for the program, which turns it into keys (the mapping is the program's). Only pads
  // in the standard layout are read: the browser knows which buttons are where on those.
  // Bits of the standard layout's buttons, by their index there.
  const PAD_BUTTONS = [[0, 1 << 0], [1, 1 << 1], [2, 1 << 2], [3, 1 << 3], [8, 1 << 4],
                       [9, 1 << 5], [12, 1 << 6], [13, 1 << 7], [14, 1 << 8], [15, 1 << 9]];
  const padsSent = new Map();
  let padsReading = false;

  function padState(pad) {
    if (!pad || !pad.connected || pad.mapping !== "standard") return null;
    let buttons = 0;
    for (const [index, bit] of PAD_BUTTONS) {
      if (pad.buttons[index] && pad.buttons[index].pressed) buttons |= bit;
    }
    return { buttons, x: pad.axes[0] || 0, y: pad.axes[1] || 0 };
  }

  function readPads() {
    const pads = navigator.getGamepads ? [...navigator.getGamepads()] : [];
    const seen = new Set();
    for (const pad of pads) {
      const state = padState(pad);
      if (!state) continue;
      seen.add(pad.index);
      const last = padsSent.get(pad.index);
      if (last && last.buttons === state.buttons && last.x === state.x && last.y === state.y) continue;
      padsSent.set(pad.index, state);
      push({ kind: KIND_PAD, value: pad.index, down: 1, buttons: state.buttons, stickX: state.x, stickY: state.y });
    }
    // A pad pulled out lets go of what it held.
    for (const index of [...padsSent.keys()]) {
      if (seen.has(index)) continue;
      padsSent.delete(index);
      push({ kind: KIND_PAD, value: index, down: 0, buttons: 0, stickX: 0, stickY: 0 });
    }
    padsReading = padsSent.size > 0;
    if (padsReading) requestAnimationFrame(readPads);
  }

  function startReadingPads() {
    if (padsReading) return;
    padsReading = true;
    requestAnimationFrame(readPads);
  }
  window.addEventListener("gamepadconnected", startReadingPads);
  window.addEventListener("gamepaddisconnected", startReadingPads);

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

  // ---- Menu bar -------------------------------------------------------------------

  // "游戏(&G)": the text with the mnemonic underlined, and the mnemonic letter.
  function labelOf(text) {
    const span = document.createElement("span");
    let mnemonic = "";
    for (let i = 0; i < text.length; i++) {
      if (text[i] === "&" && i + 1 < text.length) {
        i++;
        if (text[i] !== "&" && !mnemonic) {
          mnemonic = text[i].toUpperCase();
          const u = document.createElement("u");
          u.textContent = text[i];
          span.append(u);
          continue;
        }
      }
      span.append(text[i]);
    }
    return { span, mnemonic };
  }

  function buildMenu(popups) {
    const bar = document.getElementById("menubar");
    bar.textContent = "";
    menus.length = 0;
    popups.forEach((popup, index) => {
      const element = document.createElement("div");
      element.className = "menu";
      const title = document.createElement("button");
      title.className = "menu-title";
      title.tabIndex = -1;
      const label = labelOf(popup.text);
      title.append(label.span);
      const list = document.createElement("div");
      list.className = "menu-items";
      list.hidden = true;
      const items = popup.items.map(([text, command]) => {
        const item = document.createElement("button");
        item.className = "menu-item";
        item.tabIndex = -1;
        const itemLabel = labelOf(text);
        item.append(itemLabel.span);
        item.addEventListener("click", () => choose(command));
        list.append(item);
        return { element: item, mnemonic: itemLabel.mnemonic, command };
      });
      title.addEventListener("mousedown", (e) => {
        e.preventDefault();
        if (openMenu === index) closeMenu();
        else showMenu(index, -1);
      });
      element.append(title, list);
      bar.append(element);
      menus.push({ element, list, items, mnemonic: label.mnemonic, active: -1 });
    });
    document.addEventListener("mousedown", (e) => {
      if (openMenu !== null && !bar.contains(e.target)) closeMenu();
    });
  }

  function showMenu(index, active) {
    closeMenu();
    openMenu = index;
    const menu = menus[index];
    menu.element.classList.add("open");
    menu.list.hidden = false;
    highlight(active);
  }

  function highlight(active) {
    const menu = menus[openMenu];
    menu.active = active;
    menu.items.forEach((item, i) => item.element.classList.toggle("active", i === active));
  }

  function closeMenu() {
    if (openMenu === null) return;
    const menu = menus[openMenu];
    menu.element.classList.remove("open");
    menu.list.hidden = true;
    openMenu = null;
  }

  function choose(command) {
    closeMenu();
    push({ kind: KIND_COMMAND, value: command });
  }

  function openMenuByMnemonic(letter) {
    const index = menus.findIndex((menu) => menu.mnemonic === String.fromCharCode(letter));
    if (index >= 0) showMenu(index, 0);
  }

  // Keys while a menu is open go to the menu, as in a window system's menu loop.
  function menuKey(e) {
    const menu = menus[openMenu];
    const count = menu.items.length;
    if (e.code === "Escape") closeMenu();
    else if (e.code === "ArrowDown") highlight((menu.active + 1) % count);
    else if (e.code === "ArrowUp") highlight((menu.active + count - 1) % count);
    else if (e.code === "ArrowRight") showMenu((openMenu + 1) % menus.length, 0);
    else if (e.code === "ArrowLeft") showMenu((openMenu + menus.length - 1) % menus.length, 0);
    else if (e.code === "Enter" || e.code === "NumpadEnter" || e.code === "Space") {
      if (menu.active >= 0) choose(menu.items[menu.active].command);
    } else if (e.code.startsWith("Key")) {
      const item = menu.items.find((entry) => entry.mnemonic === e.code.slice(3));
      if (item) choose(item.command);
    }
  }

  // ---- Canvas ---------------------------------------------------------------------

  function createCanvas(width, height) {
    const field = document.getElementById("playfield");
    field.textContent = "";
    canvas = document.createElement("canvas");
    canvas.width = width;
    canvas.height = height;
    canvas.tabIndex = 0;
    field.append(canvas);
    context = canvas.getContext("2d", { alpha: false });
    picture = context.createImageData(width, height);
    source = document.createElement("canvas");
    source.width = width;
    source.height = height;
    sourceContext = source.getContext("2d", { alpha: false });
    layout();
    canvas.focus();
  }

  // The playfield's scale in device pixels for each of its pixels: the largest whole
  // number that fits, unless that leaves much of the screen unused; then all that fits.
  function playfieldScale(fieldWidth, fieldHeight, ratio) {
    const fit = Math.min(fieldWidth / picture.width, fieldHeight / picture.height) * ratio;
    const whole = Math.floor(fit + 1e-6);
    return whole >= 1 && whole >= 0.85 * fit ? whole : fit;
  }

  // A whole scale keeps the picture's own pixels: the browser enlarges the canvas without
  // smoothing. At any other scale the canvas holds the picture enlarged without smoothing
  // to the next whole number, and the browser brings that down smoothly to the size
  // shown, so every pixel of the picture shows as an even block with soft edges one
  // device pixel wide. Below its own size the picture shrinks smoothly. The playfield is
  // centred on whole device pixels.
  function layout() {
    if (!canvas) return;
    const field = document.getElementById("playfield");
    const ratio = window.devicePixelRatio || 1;
    const scale = playfieldScale(field.clientWidth, field.clientHeight, ratio);
    const block = scale > 1 && !Number.isInteger(scale) ? Math.ceil(scale) : 1;
    if (canvas.width !== picture.width * block) {
      canvas.width = picture.width * block;
      canvas.height = picture.height * block;
      context.imageSmoothingEnabled = false;
      if (block > 1) sourceContext.putImageData(picture, 0, 0);
      drawArea(0, 0, picture.width, picture.height);
    }
    canvas.style.imageRendering = Number.isInteger(scale) ? "pixelated" : "auto";
    const width = Math.round(picture.width * scale);
    const height = Math.round(picture.height * scale);
    canvas.style.width = `${width / ratio}px`;
    canvas.style.height = `${height / ratio}px`;
    // The field itself may begin between two device pixels (below a menu bar of
    // fractional height), so the margins are counted from the screen's pixels.
    const origin = field.getBoundingClientRect();
    const x = origin.left * ratio, y = origin.top * ratio;
    const left = Math.ceil(x + Math.max(0, (field.clientWidth * ratio - width) / 2)) - x;
    const top = Math.ceil(y + Math.max(0, (field.clientHeight * ratio - height) / 2)) - y;
    canvas.style.marginLeft = `${left / ratio}px`;
    canvas.style.marginTop = `${top / ratio}px`;
  }
  window.addEventListener("resize", layout);
  // A change of the display's scale (another screen, the browser's zoom) fires no resize
  // where the page's size in CSS pixels stays the same.
  function followRatio() {
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener("change", () => {
      layout();
      followRatio();
    }, { once: true });
  }
  followRatio();

  // An area of the picture onto the canvas, enlarged there when the canvas holds blocks.
  function drawArea(left, top, areaWidth, areaHeight) {
    const block = canvas.width / picture.width;
    if (block === 1) {
      context.putImageData(picture, 0, 0, left, top, areaWidth, areaHeight);
      return;
    }
    sourceContext.putImageData(picture, 0, 0, left, top, areaWidth, areaHeight);
    context.drawImage(source, left, top, areaWidth, areaHeight, left * block, top * block,
                      areaWidth * block, areaHeight * block);
  }

  // Only the changed rows are copied and the changed area put on the canvas.
  function showPicture(rgba, width, height, left, top, areaWidth, areaHeight) {
    if (!context || width !== picture.width || height !== picture.height) return;
    const rowBytes = width * 4;
    picture.data.set(rgba.subarray(top * rowBytes, (top + areaHeight) * rowBytes), top * rowBytes);
    drawArea(left, top, areaWidth, areaHeight);
    if (firstPicture === null) firstPicture = performance.now();
  }

  // ---- Boxes and dialogs ----------------------------------------------------------

  function setIcon(png) {
    iconUrl = URL.createObjectURL(new Blob([png], { type: "image/png" }));
  }

  function setCaption(text) {
    document.title = text;
  }

  function exclamationIcon() {
    const ns = "http://www.w3.org/2000/svg";
    const svg = document.createElementNS(ns, "svg");
    svg.setAttribute("width", "32");
    svg.setAttribute("height", "32");
    svg.setAttribute("viewBox", "0 0 32 32");
    svg.innerHTML =
      '<path d="M16 2 L31 29 H1 Z" fill="#f7c600" stroke="#8a6d00" stroke-width="1.5"/>' +
      '<rect x="14.5" y="10" width="3" height="11" fill="#000"/>' +
      '<rect x="14.5" y="23" width="3" height="3" fill="#000"/>';
    return svg;
  }

  // A modal <dialog> with a caption bar; its answer goes to the queue when it closes.
  function openDialog(serial, caption, escapeAnswer, fill) {
    const dialog = document.createElement("dialog");
    dialog.className = "box";
    const bar = document.createElement("div");
    bar.className = "box-caption";
    const title = document.createElement("span");
    title.textContent = caption;
    const close = document.createElement("button");
    close.className = "box-close";
    close.textContent = "✕";
    close.tabIndex = -1;
    bar.append(title, close);
    dialog.append(bar);
    let answered = false;
    const answer = (value) => {
      if (answered) return;
      answered = true;
      dialog.close();
      dialog.remove();
      if (canvas) canvas.focus();
      push({ kind: KIND_ANSWER, down: serial, value });
    };
    close.addEventListener("click", () => answer(escapeAnswer));
    dialog.addEventListener("cancel", (e) => {
      e.preventDefault();
      answer(escapeAnswer);
    });
    fill(dialog, answer);
    closeMenu();
    document.body.append(dialog);
    dialog.showModal();
    const focus = dialog.querySelector("button[autofocus]");
    if (focus) focus.focus();
  }

  // When each box opened and closed, so that the benchmark can leave those times out.
  const boxTimes = [];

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

  // The description's positions and sizes are in pixels.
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

  // ---- Text -----------------------------------------------------------------------

  const textCanvas = document.createElement("canvas");
  const textContext = textCanvas.getContext("2d", { willReadFrequently: true });
  // The page's face has the Chinese glyphs; the program gives the height (its text face
  // resource). A test that reads the status lines asks at the height last drawn.
  const TEXT_FACE = "CorvaneText";
  let lastTextHeight = 0;
  function rasteriseText(text, pixelHeight = lastTextHeight) {
    lastTextHeight = pixelHeight;
    const font = `${pixelHeight}px ${TEXT_FACE}`;
    textContext.font = font;
    const metrics = textContext.measureText(text);
    const ascent = Math.ceil(metrics.fontBoundingBoxAscent);
    const width = Math.ceil(metrics.width) + 1;
    const height = ascent + Math.ceil(metrics.fontBoundingBoxDescent);
    if (width <= 1 || height <= 0) return { width: 0, height: 0, coverage: new Uint8Array(0) };
    textCanvas.width = width;
    textCanvas.height = height;
    textContext.font = font;
    textContext.fillStyle = "#fff";
    textContext.fillText(text, 0, ascent);
    const rgba = textContext.getImageData(0, 0, width, height).data;
    const coverage = new Uint8Array(width * height);
    for (let i = 0; i < coverage.length; i++) coverage[i] = rgba[i * 4 + 3];
    return { width, height, coverage };
  }

  // ---- Files, settings, the end ---------------------------------------------------

  // The browser's file picker: the chosen file's name is kept for the program, which
  // hears the answer from the queue. The file's content is never read.
  const chosenFiles = new Map();

  function showFilePicker(serial) {
    const input = document.createElement("input");
    input.type = "file";
    let answered = false;
    const answer = (name) => {
      if (answered) return;
      answered = true;
      chosenFiles.set(serial, name);
      push({ kind: KIND_ANSWER, down: serial, value: name ? IDOK : IDCANCEL });
    };
    input.addEventListener("change", () => answer(input.files.length > 0 ? input.files[0].name : ""));
    input.addEventListener("cancel", () => answer(""));
    closeMenu();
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

  function getSetting(key) {
    try {
      return localStorage.getItem(key);
    } catch {
      return null;
    }
  }

  function setSetting(key, value) {
    try {
      localStorage.setItem(key, value);
    } catch {
      // A page without storage keeps no settings, as the game needs none.
    }
  }

  function showEnded() {
    ended = true;
    closeMenu();
    events.length = 0;
    document.getElementById("ended").hidden = false;
  }

  function noteTimer(id, start, end) {
    const at = (timingCount % TIMING_CAPACITY) * 3;
    timingRing[at] = id;
    timingRing[at + 1] = start;
    timingRing[at + 2] = end;
    timingCount++;
  }

  // The kept timings, oldest first: [id, start, end] each.
  function timing() {
    const kept = [];
    for (let i = Math.max(0, timingCount - TIMING_CAPACITY); i < timingCount; i++) {
      const at = (i % TIMING_CAPACITY) * 3;
      kept.push([timingRing[at], timingRing[at + 1], timingRing[at + 2]]);
    }
    return kept;
  }

  // ---- Start ----------------------------------------------------------------------

  // A page opened from file:// cannot fetch its WebAssembly module: say so instead of
  // showing the loading line for ever.
  function sayHowToServe() {
    const loading = document.getElementById("loading");
    loading.lang = "en";
    loading.textContent =
      "This page must come from a web server, not a file: run bash scripts/play-web.sh " +
      "and open the address it prints, or serve this folder with python3 -m http.server.";
  }

  // The module is fetched and compiled while the page's font loads; the program starts
  // once both are ready, as the text it draws is stamped once in the page's font.
  function start() {
    if (location.protocol === "file:") {
      sayHowToServe();
      return;
    }
    // Loading the face needs a size, any size.
    const font = document.fonts.load(`16px ${TEXT_FACE}`, "用时摧毁敌机").catch(() => {
      // Without the page's font the status lines use the browser's own.
    });
    // A server that does not call the module application/wasm refuses it to the
    // streaming compile; the module is then compiled from its bytes.
    const compiled = WebAssembly.compileStreaming(fetch("corvane.wasm")).catch(() =>
      fetch("corvane.wasm")
        .then((response) => response.arrayBuffer())
        .then((bytes) => WebAssembly.compile(bytes)),
    );
    window.Module = {
      onAbort: (what) => console.error("corvane aborted:", what),
      printErr: (text) => console.error(text),
      instantiateWasm: (imports, receive) => {
        Promise.all([compiled, font])
          .then(([module]) => WebAssembly.instantiate(module, imports))
          .then((instance) => {
            moduleReady = performance.now();
            receive(instance);
          })
          .catch((error) => console.error("corvane failed to load:", error));
        return {};
      },
    };
    const script = document.createElement("script");
    script.src = "corvane.js";
    document.body.append(script);
  }

  const api = {
    takeEvent: () => events.shift(), waitForEvent, buildMenu, openMenuByMnemonic, setCaption,
    createCanvas, showPicture, showMessageBox, showDialog, measureDialogFont, setIcon,
    rasteriseText, showFilePicker, peekChosenFile, takeChosenFile, getSetting, setSetting,
    showEnded, noteTimer, boxTimes,
    get timing() { return timing(); },
    isEnded: () => ended, get firstPicture() { return firstPicture; },
    get compiled() { return moduleReady; },
    controlKey, layout, boxKey, dialogOpen: modalOpen,
  };
  start();
  return api;
})();
