// The page's service worker, in front of coi-serviceworker's: the build writes
// this file and then coi-serviceworker.min.js into service-worker.js.
//
// coi-serviceworker answers every request with fetch() and adds the
// cross-origin isolation headers to the response. Here that fetch goes to the
// network first and keeps a copy of every answer in the cache; when the
// network fails, the cached copy is the answer, so the page works offline
// after the first visit. In the page itself, the service worker is registered also
// where the host sends the headers itself (coi-serviceworker registers it
// only where they are missing), so that the offline copy is there too.
if (typeof window === "undefined") {
  const kCache = "site-calculators";
  const networkFetch = self.fetch.bind(self);

  const cached = async (request) => {
    const cache = await caches.open(kCache);
    const copy = await cache.match(request, {ignoreSearch: true});
    if (copy) return copy;
    throw new TypeError("offline and not cached: " + request.url);
  };

  self.fetch = async (request) => {
    const same = new URL(request.url).origin === self.location.origin;
    if (!same || request.method !== "GET") return networkFetch(request);
    try {
      const response = await networkFetch(request);
      if (response.ok) {
        const copy = response.clone();
        caches.open(kCache).then((cache) => cache.put(request, copy));
      }
      return response;
    } catch (offline) {
      return cached(request);
    }
  };

  // After the activation, every file of the site (site-files.txt) is fetched
  // once into the cache. Nothing waits for it: coi-serviceworker reloads the
  // page as soon as the worker is active.
  self.addEventListener("activate", () => {
    (async () => {
      const list = await networkFetch(new Request("site-files.txt", {cache: "no-store"}));
      const names = (await list.text()).split("\n").filter(Boolean);
      const cache = await caches.open(kCache);
      await cache.addAll(names.map((name) => new Request(name, {cache: "no-cache"})));
    })().catch(() => {});
  });
} else if (window.crossOriginIsolated && navigator.serviceWorker && window.isSecureContext) {
  navigator.serviceWorker.register(document.currentScript.src).catch(() => {});
}
