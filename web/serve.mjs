// Serves a folder of static files on localhost, as the page needs them: the
// cross-origin isolation headers (so the programs can wait for typed input)
// and .wasm as application/wasm.
//
//   node serve.mjs [FOLDER] [--port N] [--no-isolation] [--quiet]
//
// FOLDER defaults to the folder this script is in (the built site). With
// --no-isolation the headers are left out, as a plain host would: the page's
// service worker then supplies them. --port 0 takes a free port; the first
// line printed is the address.
import {createServer} from "node:http";
import {readFile, stat} from "node:fs/promises";
import {extname, join, normalize, resolve, sep, dirname} from "node:path";
import {fileURLToPath} from "node:url";

const kTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".svg": "image/svg+xml",
  ".png": "image/png",
  ".txt": "text/plain; charset=utf-8",
  ".json": "application/json",
};

const args = process.argv.slice(2);
const option = (name) => args.includes(name);
const portAt = args.indexOf("--port");
const port = portAt >= 0 ? Number(args[portAt + 1]) : 8080;
const positional = args.filter((a, i) => !a.startsWith("--") && args[i - 1] !== "--port");
const root = resolve(positional[0] || dirname(fileURLToPath(import.meta.url)));
const isolation = !option("--no-isolation");
const quiet = option("--quiet");

const server = createServer(async (request, response) => {
  const path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
  let file = normalize(join(root, path));
  if (file !== root && !file.startsWith(root + sep)) {
    response.writeHead(403).end();
    return;
  }
  try {
    if ((await stat(file)).isDirectory()) file = join(file, "index.html");
    const body = await readFile(file);
    const headers = {
      "Content-Type": kTypes[extname(file).toLowerCase()] || "application/octet-stream",
      "Cache-Control": "no-cache",
    };
    if (isolation) {
      headers["Cross-Origin-Opener-Policy"] = "same-origin";
      headers["Cross-Origin-Embedder-Policy"] = "require-corp";
    }
    response.writeHead(200, headers).end(request.method === "HEAD" ? undefined : body);
  } catch {
    response.writeHead(404, {"Content-Type": "text/plain; charset=utf-8"}).end("not found\n");
  }
  if (!quiet) console.log(request.method, path);
});

server.listen(port, "127.0.0.1", () => {
  console.log(`http://127.0.0.1:${server.address().port}/`);
  if (!quiet) console.log(`serving ${root}${isolation ? "" : " without the isolation headers"}; Ctrl-C stops`);
});
