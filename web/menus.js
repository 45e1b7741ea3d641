// menus.js: the menu bar, built from the program's menu, and its keys while a menu is
// open, as in a window system's menu loop.
"use strict";

(() => {
  const page = corvanePage;
  const menus = [];
  let openMenu = null;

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

  function menuButton(className, label) {
    const button = document.createElement("button");
    button.className = className;
    button.tabIndex = -1;
    button.setAttribute("role", "menuitem");
    button.append(label.span);
    return button;
  }

  function buildMenu(popups) {
    const bar = document.getElementById("menubar");
    bar.textContent = "";
    menus.length = 0;
    popups.forEach((popup, index) => {
      const element = document.createElement("div");
      element.className = "menu";
      element.setAttribute("role", "none");
      const label = labelOf(popup.text);
      const title = menuButton("menu-title", label);
      title.setAttribute("aria-haspopup", "menu");
      title.setAttribute("aria-expanded", "false");
      const list = document.createElement("div");
      list.className = "menu-items";
      list.setAttribute("role", "menu");
      list.hidden = true;
      const items = popup.items.map(([text, command]) => {
        const itemLabel = labelOf(text);
        const item = menuButton("menu-item", itemLabel);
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
      menus.push({ element, title, list, items, mnemonic: label.mnemonic, active: -1 });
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
    menu.title.setAttribute("aria-expanded", "true");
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
    menu.title.setAttribute("aria-expanded", "false");
    menu.list.hidden = true;
    openMenu = null;
  }

  function choose(command) {
    closeMenu();
    page.push({ kind: page.KIND_COMMAND, value: command });
  }

  function openMenuByMnemonic(letter) {
    const index = menus.findIndex((menu) => menu.mnemonic === String.fromCharCode(letter));
    if (index >= 0) showMenu(index, 0);
  }

  // Keys while a menu is open go to the menu.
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

  page.add({
    buildMenu, openMenuByMnemonic, closeMenu, menuKey, menuOpen: () => openMenu !== null,
  });
})();
