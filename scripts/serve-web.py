#!/usr/bin/env python3
"""Serves zantu's page folder to this machine only, with the headers that let
a new version replace the old without a blank page: the files named after
their build never change and may be kept for good; everything else is asked
for anew on every visit (a 304 when it is unchanged).

    serve-web.py FOLDER [PORT]   (PORT 0: a free one; the port is printed)
"""
import functools
import http.server
import re
import sys

BUILD_FILE = re.compile(r"/zantu-[0-9a-f]{12}\.(js|wasm)$")


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".js": "text/javascript"}

    def send_response(self, code, message=None):
        self.status = code
        super().send_response(code, message)

    def end_headers(self):
        path = self.path.split("?", 1)[0]
        if self.status >= 400:
            # A build's file asked for before it has arrived (during a copy)
            # must be asked for again, not missed for a year.
            self.send_header("Cache-Control", "no-store")
        elif BUILD_FILE.search(path):
            self.send_header("Cache-Control", "public, max-age=31536000, immutable")
        else:
            self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, *args):
        pass


def main():
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8260
    handler = functools.partial(Handler, directory=folder)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"serving {folder} on http://127.0.0.1:{server.server_address[1]}/ (port "
              f"{server.server_address[1]})", flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
