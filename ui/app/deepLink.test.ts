import { describe, expect, it } from 'vitest';
import { chatAuthorizeAddress } from './chatSignIn';
import { parseDeepLink } from './deepLink';

const MEMBER = { matricula: 2024000006, nome: 'Ana & Bia', funcao: 'Desbravador' };
const usuario = encodeURIComponent(JSON.stringify(MEMBER));

describe('deep-link delivery', () => {
  it.each([
    ['fragment', [`quarvo://auth#access_token=abc&usuario=${usuario}`]],
    ['query', [`quarvo://auth?access_token=abc&usuario=${usuario}`]],
    ['the last of several', ['quarvo://auth#access_token=old&usuario=%7B%7D', `quarvo://auth#access_token=abc&usuario=${usuario}`]],
    ['fragment over query', [`quarvo://auth?access_token=q&usuario=%7B%7D#access_token=abc&usuario=${usuario}`]],
    ['plus as blank', [`quarvo://auth#access_token=abc&usuario=${usuario.replace('%20', '+')}`]],
  ])('signs in from the %s', (_case, urls) => {
    expect(parseDeepLink(urls)).toEqual({ kind: 'session', token: 'abc', member: MEMBER });
  });

  it.each([
    ['no usuario', ['quarvo://auth#access_token=abc']],
    ['no token', [`quarvo://auth?usuario=${usuario}`]],
    ['nothing', ['quarvo://auth']],
    ['an empty list', []],
    ['no list', null],
  ])('changes nothing with %s', (_case, urls) => {
    expect(parseDeepLink(urls)).toEqual({ kind: 'none' });
  });

  it.each([
    ['usuario that is not JSON', ['quarvo://auth#access_token=abc&usuario=%7Bnope']],
    ['usuario that is no record', ['quarvo://auth#access_token=abc&usuario=42']],
    ['an empty token', [`quarvo://auth#access_token=&usuario=${usuario}`]],
  ])('reports a broken return for %s', (_case, urls) => {
    expect(parseDeepLink(urls)).toEqual({ kind: 'invalid' });
  });
});

describe('chat authorize address', () => {
  it('asks the service to return to the desktop app', () => {
    expect(chatAuthorizeAddress('https://chat.example/api/auth/discord/authorize')).toBe(
      'https://chat.example/api/auth/discord/authorize?source=desktop',
    );
    expect(chatAuthorizeAddress('https://c/api/auth/discord/authorize?source=desktop')).toBe(
      'https://c/api/auth/discord/authorize?source=desktop',
    );
  });
});
