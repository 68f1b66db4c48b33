"""Plays the other side of the mailer's tests, with a mail library that is not our own.

mail_server.py read FILE    prints what a reader of the message sees
mail_server.py serve        prints a port, takes one message there, and prints envelope and message
"""

import asyncio
import email
import email.policy
import sys

from aiosmtpd.smtp import SMTP


def show(raw, *envelope):
    assert raw.isascii() and all(len(line) <= 78 for line in raw.split(b"\r\n"))
    message = email.message_from_bytes(raw, policy=email.policy.strict)
    assert message["Date"].datetime and not message["Bcc"]
    seen = [message["From"], message["To"], message["Subject"], message.get_content().rstrip("\r\n")]
    sys.stdout.buffer.write("|".join([*envelope, *seen]).encode("latin-1"))


async def serve():
    received = asyncio.get_running_loop().create_future()

    class Session(SMTP):
        def connection_lost(self, error):
            super().connection_lost(error)
            received.set_result(self.event_handler.envelope)

    class Handler:
        async def handle_DATA(self, server, session, envelope):
            self.envelope = envelope
            return "250 OK"

    server = await asyncio.get_running_loop().create_server(
        lambda: Session(Handler(), hostname="localhost"), "127.0.0.1", 0
    )
    print(server.sockets[0].getsockname()[1], flush=True)
    envelope = await asyncio.wait_for(received, 30)
    show(envelope.content, envelope.mail_from, *envelope.rcpt_tos)


if sys.argv[1] == "serve":
    asyncio.run(serve())
else:
    with open(sys.argv[2], "rb") as file:
        show(file.read())
