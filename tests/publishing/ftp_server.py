#!/usr/bin/python3
"""A local FTP (or explicit FTPS) server for the upload tests.

Serves one user with a home folder on 127.0.0.1 and a free port, which it prints as
"PORT <n>" once it listens. Options:
  --home DIR            the user's folder (files land below it)
  --user NAME --password SECRET
  --tls CERT            require TLS for the login and every transfer (PEM with key and certificate)
  --fail-after N        after N files stored, end the connection in the middle of the next
                        upload, once
  --stor-delay SECONDS  wait that long before each upload (a slow server)
It runs until stdin closes or it is terminated.
"""
import argparse
import os
import sys
import threading
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--home", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--tls")
    parser.add_argument("--fail-after", type=int, default=-1)
    parser.add_argument("--stor-delay", type=float, default=0)
    args = parser.parse_args()

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.home, perm="elradfmwMT")

    base = FTPHandler
    dtp_bases = []
    if args.tls:
        from pyftpdlib.handlers import TLS_FTPHandler, TLS_DTPHandler
        base = TLS_FTPHandler
        dtp_bases.append(TLS_DTPHandler)
    dtp_bases.append(DTPHandler)

    class DataHandler(*dtp_bases):
        # pyftpdlib closes a data connection that is readable before its transfer command
        # came; a TLS client starts its handshake on the data connection right away.
        def readable(self):
            if not self.receive and not self._initialized:
                return bool(getattr(self, "_ssl_want_read", False))
            return super().readable()

    state = {"stored": 0, "failed": False}

    class Handler(base):
        pass

    Handler.authorizer = authorizer
    Handler.dtp_handler = DataHandler
    if args.tls:
        from OpenSSL import SSL
        # pyftpdlib loses the end of uploads over TLS 1.3 now and then: this server speaks 1.2.
        context = SSL.Context(SSL.TLS_SERVER_METHOD)
        context.set_max_proto_version(SSL.TLS1_2_VERSION)
        context.use_certificate_chain_file(args.tls)
        context.use_privatekey_file(args.tls)
        Handler.ssl_context = context

    def on_file_received(self, path):
        state["stored"] += 1

    def ftp_STOR(self, path, mode="w"):
        if args.fail_after >= 0 and state["stored"] >= args.fail_after and not state["failed"]:
            state["failed"] = True
            self.respond("421 Service not available, closing control connection.")
            self.close_when_done()
            return
        if args.stor_delay > 0:
            time.sleep(args.stor_delay)
        return base.ftp_STOR(self, path, mode)

    Handler.on_file_received = on_file_received
    Handler.ftp_STOR = ftp_STOR

    server = FTPServer(("127.0.0.1", 0), Handler)
    print("PORT %d" % server.socket.getsockname()[1], flush=True)

    def watch_stdin():
        sys.stdin.read()
        os._exit(0)

    threading.Thread(target=watch_stdin, daemon=True).start()
    server.serve_forever(timeout=0.05, handle_exit=True)


if __name__ == "__main__":
    main()
