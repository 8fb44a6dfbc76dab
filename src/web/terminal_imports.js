// The game's imports from the page: the terminal's calls, handed to the host
// object that the page passes in as Module.host (page/game_host.js). Linked with
// --js-library; the functions that wait are the ones in ASYNCIFY_IMPORTS.
mergeInto(LibraryManager.library, {
  munvelak_present: function (cells, cursorColumn, cursorRow) {
    // A view into the module's memory, valid until the game runs again; the
    // host copies what it keeps.
    Module.host.present(HEAPU8.subarray(cells, cells + Module.host.screenBytes), cursorColumn,
      cursorRow);
  },
  // A key already queued wakes the game at once (Asyncify then does not
  // unwind); otherwise the next keydown does.
  munvelak_read_key: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.host.readKey(wakeUp);
    });
  },
  munvelak_pause: function (delayMs) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.host.pause(delayMs, wakeUp);
    });
  },
  munvelak_offer_new_game: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.host.offerNewGame(wakeUp);
    });
  },
  munvelak_bell: function () {
    Module.host.bell();
  },
  munvelak_discard_typeahead: function () {
    Module.host.discardTypeahead();
  },
  munvelak_milliseconds_since_midnight: function () {
    var now = new Date();
    return ((now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds()) * 1000 +
      now.getMilliseconds();
  },
});
