"""The internet update by DHCP: a silent resolver, no newer BIOS, a missing and a damaged archive, then a flash."""

import network_peers as peers
from internet_update_steps import (ARCHIVE, BOARD_ITEMS, FLASH_REQUEST, INDEX, NETWORK_STACK, ROM, answer, archive,
                                   choose_connection, enable_network_stack, index_of, reopen)
from scenario import BOARD, Scenario

DHCP = 0

peers.enter_own_network()
with Scenario(network=peers.NETWORK) as pc:
    sticks = [pc.stick, pc.add_drive()]
    web = peers.WebServer(pc.state / "www")
    enable_network_stack(pc)
    assert (pc.variable(*NETWORK_STACK)[0], pc.variable("Setup", BOARD)[441]) == (1, 6)
    assert pc.variable(*BOARD_ITEMS)[24] == 1, "the board offers the update from the internet"
    assert pc.variable(*FLASH_REQUEST) == b"\0"

    with peers.dnsmasq(pc.state, resolves=False), peers.silent_resolver():
        choose_connection(pc, DHCP)
        answer(pc, "Connection Failed", "failed")
        assert pc.log().count("DNS Receive Fail") == 3

    with peers.dnsmasq(pc.state):
        web.put(INDEX, index_of(1201))
        reopen(pc)
        choose_connection(pc, DHCP)
        answer(pc, "already up to date", "up_to_date")
        headers = [("HostIP", peers.SERVER), ("Accept", "*/*"), ("Connection", "Keep-Alive"), ("Host", "preview.updates.example")]
        assert [request[1:] for request in web.requests] == [(INDEX, headers)], web.requests

        web.put(INDEX, index_of(1202))
        reopen(pc)
        answer(pc, "Latest BIOS file", "note")
        answer(pc, "File not found")

        damaged = bytearray(archive())
        damaged[14] ^= 1
        web.put(ARCHIVE, damaged)
        reopen(pc)
        choose_connection(pc, DHCP)
        answer(pc, "Latest BIOS file")
        answer(pc, "File not found")
        assert "Check CRC32 error" in pc.log() and not any(stick.read("UPDATE01.CAP") for stick in sticks)

        web.put(ARCHIVE, archive())
        reopen(pc)
        choose_connection(pc, DHCP)
        answer(pc, "Latest BIOS file")
        answer(pc, "Download successfully", "downloaded")
        pc.wait_log("board: event ZentorBrevoFlash")
        pc.wait_log("board: event ZentorBrevoFlash")  # once more, after the flash has succeeded
        assert all(stick.read("UPDATE01.CAP") == ROM for stick in sticks)
