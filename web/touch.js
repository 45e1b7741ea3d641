// touch.js: on-screen controls for a page played with touch. They appear at the first
// touch (or at once on a device whose main pointer is a finger) and turn what the fingers
// do into the keys a keyboard player presses, through the page's queue: the program
// never learns that a screen was touched. Each control follows its own finger, so
// steering and firing work at once.
"use strict";

(() => {
  // The stick's centre is at rest within this share of its radius.
  const DEAD_ZONE = 0.2;
  // Away from the centre an axis counts within 67.5 degrees of it: eight directions.
  const DIRECTION_SHARE = 0.383;
  const ARROWS = [
    ["ArrowLeft", (x) => x <= -DIRECTION_SHARE],
    ["ArrowRight", (x) => x >= DIRECTION_SHARE],
    ["ArrowUp", (x, y) => y <= -DIRECTION_SHARE],
    ["ArrowDown", (x, y) => y >= DIRECTION_SHARE],
  ];
  // Buttons held like keys: code, key, label. The game acts on J, K and space when they
  // are released, so a button sends its key up when the finger leaves it.
  const HELD_BUTTONS = [
    ["fire", "KeyJ", "j", "开火"],
    ["special", "KeyK", "k", "必杀技"],
    ["design", "Space", " ", "换机"],
  ];
  // The menu's game commands, as their accelerators: a tap is a press and a release.
  const COMMAND_BUTTONS = [
    ["start", "KeyB", "b", "开始"],
    ["pause", "KeyP", "p", "暂停"],
    ["continue", "KeyC", "c", "继续"],
  ];

  let shown = false;

  function element(tag, className, text) {
    const node = document.createElement(tag);
    node.className = className;
    if (text) node.textContent = text;
    return node;
  }

  // A control follows the first finger that lands on it until that finger lifts.
  function follow(node, onDown, onMove, onUp) {
    let finger = null;
    node.addEventListener("pointerdown", (e) => {
      e.preventDefault();
      if (finger !== null) return;
      finger = e.pointerId;
      node.setPointerCapture(e.pointerId);
      node.classList.add("held");
      onDown(e);
    });
    node.addEventListener("pointermove", (e) => {
      if (e.pointerId === finger) onMove(e);
    });
    const lift = (e) => {
      if (e.pointerId !== finger) return;
      finger = null;
      node.classList.remove("held");
      onUp(e);
    };
    node.addEventListener("pointerup", lift);
    node.addEventListener("pointercancel", lift);
    node.addEventListener("lostpointercapture", lift);
  }

  function makeStick() {
    const stick = element("div", "touch-stick");
    stick.setAttribute("role", "group");
    stick.setAttribute("aria-label", "steer");
    const knob = element("div", "touch-knob");
    stick.append(knob);
    const held = new Set();

    function steer(x, y) {
      const length = Math.hypot(x, y);
      const wanted = new Set();
      if (length > DEAD_ZONE) {
        for (const [code, leans] of ARROWS) {
          if (leans(x / length, y / length)) wanted.add(code);
        }
      }
      for (const code of [...held]) {
        if (!wanted.has(code)) {
          held.delete(code);
          corvanePage.controlKey(code, code, false);
        }
      }
      for (const code of wanted) {
        if (!held.has(code)) {
          held.add(code);
          corvanePage.controlKey(code, code, true);
        }
      }
      const reach = Math.min(1, length);
      const scale = length > 0 ? reach / length : 0;
      knob.style.transform = `translate(${x * scale * 50}%, ${y * scale * 50}%)`;
    }

    function fromPointer(e) {
      const box = stick.getBoundingClientRect();
      const radius = box.width / 2;
      steer((e.clientX - box.left - radius) / radius, (e.clientY - box.top - radius) / radius);
    }
    follow(stick, fromPointer, fromPointer, () => steer(0, 0));
    return stick;
  }

  function makeButton([name, code, key, label], tapOnly) {
    const button = element("button", `touch-button touch-${name}`, label);
    button.type = "button";
    if (tapOnly) {
      follow(button, () => {}, () => {}, (e) => {
        if (e.type !== "pointerup") return;
        if (corvanePage.controlKey(code, key, true)) corvanePage.controlKey(code, key, false);
      });
    } else {
      follow(button, () => corvanePage.controlKey(code, key, true), () => {},
             () => corvanePage.controlKey(code, key, false));
    }
    return button;
  }

  function show() {
    if (shown) return;
    shown = true;
    const left = element("aside", "touch-panel touch-left");
    left.append(makeStick());
    const right = element("aside", "touch-panel touch-right");
    const actions = element("div", "touch-actions");
    for (const entry of HELD_BUTTONS) actions.append(makeButton(entry, false));
    const commands = element("div", "touch-commands");
    for (const entry of COMMAND_BUTTONS) commands.append(makeButton(entry, true));
    right.append(actions, commands);
    document.body.append(left, right);
    document.body.classList.add("touch");
    corvanePage.layout();
  }

  // Nothing on the page zooms, scrolls, selects text or opens a menu by touch: the page's
  // style takes the browser's pinch, double tap and panning away (touch-action) and
  // selection; a long press's menu and WebKit's own pinch, which ignores touch-action,
  // are refused here.
  document.addEventListener("contextmenu", (e) => e.preventDefault());
  for (const type of ["gesturestart", "gesturechange", "gestureend"]) {
    document.addEventListener(type, (e) => e.preventDefault());
  }
  document.addEventListener("touchmove", (e) => {
    if (e.touches.length > 1) e.preventDefault();
  }, { passive: false });

  if (window.matchMedia("(pointer: coarse)").matches) {
    show();
  } else {
    window.addEventListener("pointerdown", (e) => {
      if (e.pointerType === "touch") show();
    }, { capture: true });
  }
})();
