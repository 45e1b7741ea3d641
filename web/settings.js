// settings.js: the program's settings, kept in the browser's localStorage.
"use strict";

(() => {
  const page = corvanePage;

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

  page.add({ getSetting, setSetting });
})();
