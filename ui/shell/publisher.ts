// The publisher's public web site, opened from the sidebar and the settings footer.
export const PUBLISHER_SITE = 'https://talvino.app'
