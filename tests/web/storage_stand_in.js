// What the settings use of a web page under Node: the page's address, and a
// local storage that keeps its entries in a map and can be told to refuse
// writes (as a full one does) or every use (as a disabled one does).
globalThis.location = {href: 'http://127.0.0.1:8260/zantu/index.html?from=home'};
globalThis.storageStandIn = {entries: new Map(), writes: 0, refuseWrites: false, disabled: false};
Object.defineProperty(globalThis, 'localStorage', {
  get() {
    const state = globalThis.storageStandIn;
    if (state.disabled) throw new Error('SecurityError: access is denied for this document');
    return {
      getItem: key => (state.entries.has(key) ? state.entries.get(key) : null),
      setItem: (key, value) => {
        if (state.refuseWrites) throw new Error('QuotaExceededError: the quota has been exceeded');
        ++state.writes;
        state.entries.set(key, String(value));
      },
    };
  },
});
