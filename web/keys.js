// keys.js: the keyboard and the on-screen controls' keys, queued for the program.
"use strict";

(() => {
  const page = corvanePage;
  const FSHIFT = 0x04, FCONTROL = 0x08, FALT = 0x10;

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
  const TOUCH_DEVICE = 1;
  const letGo = () => page.push({ kind: page.KIND_LET_GO });
  window.addEventListener("blur", letGo);
  document.addEventListener("visibilitychange", () => {
    if (document.hidden) letGo();
  });

  function onKey(e, down) {
    if (page.isEnded() || page.dialogOpen()) return;
    if (page.menuOpen()) {
      letGo();
      if (down) page.menuKey(e);
      e.preventDefault();
      return;
    }
    if (e.code === "F5" || e.code === "F11" || e.code === "F12") return;
    // The place and the layout's character: a letter is the layout's where it is Latin.
    page.push({ kind: page.KIND_KEY, down: down ? 1 : 0, modifiers: modifiersOf(e), code: e.code,
                key: e.key });
    if (isProgramKey(e) || e.altKey) e.preventDefault();
  }

  // A key from an on-screen control (touch.js): code and key as a US keyboard gives
  // them. It goes where a real key would, but a menu that is open closes first.
  function controlKey(code, key, down) {
    if (page.isEnded() || page.dialogOpen()) return false;
    page.closeMenu();
    page.push({ kind: page.KIND_KEY, down: down ? 1 : 0, modifiers: 0, code, key, value: TOUCH_DEVICE });
    return true;
  }

  window.addEventListener("keydown", (e) => onKey(e, true));
  window.addEventListener("keyup", (e) => onKey(e, false));

  page.add({ controlKey });
})();
