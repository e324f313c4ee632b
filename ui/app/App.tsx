import { useCallback, useEffect, useMemo, useState } from 'react';
import { request, resetCache } from '../core/api/client';
import { NETWORK_END, NETWORK_START, NETWORK_UPDATE, UNAUTHORIZED, type NetworkRecord } from '../core/api/events';
import type { Member } from '../core/api/member';
import { session } from '../core/api/session';
import { host } from '../core/bridge/host';
import { afterNextPaint } from '../core/data/idle';
import { openExternal } from '../core/frame/openExternal';
import { Sidebar } from '../core/frame/Sidebar';
import { moduleById, offered } from '../core/modules/catalogue';
import { loadCatalogue, type SpecialtyRecord } from '../training/specialties/api';
import { catalogueViewStore, EMPTY_VIEW } from '../training/specialties/view';
import { CodeRequired, logout, register, signIn, type RegistrationForm } from './auth/api';
import { RegisterForm } from './auth/RegisterForm';
import { EMPTY_SIGN_IN, SignInForm, type SignInFields } from './auth/SignInForm';
import { BusyOverlay } from './BusyOverlay';
import { chatSignInAddress, takeState } from './chatSignIn';
import { DEEP_LINK_INVALID, parseDeepLink } from './deepLink';
import { OnboardingScreen } from './onboarding/OnboardingScreen';
import { ModuleScreen, prefetchScreens } from './screens';
import { SessionPending } from './SessionPending';
import './shell.css';

export const CATALOGUE_UNREADABLE = 'O catálogo offline não pôde ser aberto.';

function messageOf(failure: unknown): string {
  return failure instanceof Error ? failure.message : '';
}

export function App() {
  const [token, setToken] = useState<string | null>(() => session.token());
  const [member, setMember] = useState<Member | null>(() => session.user());
  const [activeId, setActiveId] = useState('dashboard');
  const [catalogue, setCatalogue] = useState<SpecialtyRecord[]>([]);
  const [catalogueView] = useState(catalogueViewStore);
  const [signInFields, setSignInFields] = useState<SignInFields>(EMPTY_SIGN_IN);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState('');
  const [askCode, setAskCode] = useState(false);
  const [registering, setRegistering] = useState(false);
  const [menuOpen, setMenuOpen] = useState(false);
  const [refreshCounter, setRefreshCounter] = useState(0);
  const [records, setRecords] = useState<NetworkRecord[]>([]);
  const [meAttempt, setMeAttempt] = useState(0);
  const [meError, setMeError] = useState('');

  // Every session starts on the dashboard with nothing of the one before: not the
  // screen it had open, not the catalogue's search or open specialty, not the menu.
  // The counter is part of the screen's key, so even the same module mounts afresh.
  const startClean = useCallback(() => {
    setActiveId('dashboard');
    catalogueView.set(EMPTY_VIEW);
    setMenuOpen(false);
    setRefreshCounter((n) => n + 1);
  }, [catalogueView]);

  // Whoever signs in next starts from an empty form: no registration number, e-mail,
  // birth date or password of the member before stays on the screen or in memory.
  const leaveSession = useCallback(() => {
    setToken(null);
    setMember(null);
    setSignInFields(EMPTY_SIGN_IN);
    setAskCode(false);
    startClean();
  }, [startClean]);

  const signOut = useCallback(() => {
    logout();
    session.clear();
    leaveSession();
  }, [leaveSession]);

  // Start: catalogue, deep links, expired sessions, refresh triggers, network records.
  useEffect(() => {
    let ended = false;
    // The catalogue file is large; reading it waits until the first frame is on the screen.
    const stopCatalogue = afterNextPaint(() =>
      loadCatalogue().then(
        (list) => !ended && setCatalogue(list),
        () => !ended && setError(CATALOGUE_UNREADABLE),
      ),
    );

    const deliver = (urls: string[] | null) => {
      const result = parseDeepLink(urls);
      if (result.kind === 'invalid') setError(DEEP_LINK_INVALID);
      if (result.kind !== 'session') return;
      // Only the return of a chat sign-in this page started may sign it in.
      if (!takeState(result.state)) {
        setError(DEEP_LINK_INVALID);
        return;
      }
      session.save(result.token, result.member);
      startClean();
      setToken(result.token);
      setMember(result.member);
    };
    let unsubscribe: (() => void) | undefined;
    const bridge = host();
    if (bridge) {
      bridge.deepLink.onOpenUrl((urls) => !ended && deliver(urls)).then(
        (stop) => (ended ? stop() : (unsubscribe = stop)),
        () => undefined,
      );
      bridge.deepLink.getCurrent().then(
        (urls) => !ended && urls && urls.length > 0 && deliver(urls),
        () => undefined,
      );
    }

    const onUnauthorized = leaveSession;
    const refresh = () => {
      resetCache();
      setRefreshCounter((n) => n + 1);
    };
    const onVisibility = () => document.visibilityState === 'visible' && refresh();
    const onStart = (event: Event) => {
      const record = (event as CustomEvent<NetworkRecord>).detail;
      setRecords((list) => [...list.filter((r) => r.id !== record.id), record]);
    };
    const onUpdate = (event: Event) => {
      const record = (event as CustomEvent<NetworkRecord>).detail;
      setRecords((list) => list.map((r) => (r.id === record.id ? record : r)));
    };
    const onEnd = (event: Event) => {
      const record = (event as CustomEvent<NetworkRecord>).detail;
      setRecords((list) => list.filter((r) => r.id !== record.id));
    };

    window.addEventListener(UNAUTHORIZED, onUnauthorized);
    window.addEventListener('online', refresh);
    document.addEventListener('visibilitychange', onVisibility);
    window.addEventListener(NETWORK_START, onStart);
    window.addEventListener(NETWORK_UPDATE, onUpdate);
    window.addEventListener(NETWORK_END, onEnd);
    return () => {
      ended = true;
      stopCatalogue();
      unsubscribe?.();
      window.removeEventListener(UNAUTHORIZED, onUnauthorized);
      window.removeEventListener('online', refresh);
      document.removeEventListener('visibilitychange', onVisibility);
      window.removeEventListener(NETWORK_START, onStart);
      window.removeEventListener(NETWORK_UPDATE, onUpdate);
      window.removeEventListener(NETWORK_END, onEnd);
    };
  }, [leaveSession, startClean]);

  // Each new token brings the member record up to date from the back-end.
  useEffect(() => {
    if (!token) return;
    let current = true;
    setMeError('');
    request<Member>('/auth/me').then(
      (me) => {
        // A sign-out or another sign-in while this was under way must not be undone.
        if (!current || session.token() !== token || !me || typeof me !== 'object') return;
        session.save(token, me);
        setMember(me);
      },
      (failure: unknown) => current && setMeError(messageOf(failure) || 'Não foi possível carregar sua sessão.'),
    );
    return () => {
      current = false;
    };
  }, [token, meAttempt]);

  const open = useCallback((id: string) => setActiveId(id), []);
  const closeMenu = useCallback(() => setMenuOpen(false), []);
  const modules = useMemo(() => offered(member), [member]);

  // The screens that may be opened next are fetched once the page stands still, so that
  // a first open draws at once instead of waiting for its code: before sign-in the
  // visitor's catalogue and the dashboard that follows a sign-in, after it every
  // module offered.
  const upcoming = useMemo(
    () => (token ? modules : [...offered(null), moduleById('dashboard')]),
    [token, modules],
  );
  useEffect(() => prefetchScreens(upcoming), [upcoming]);

  const submitSignIn = async () => {
    setBusy(true);
    setError('');
    try {
      const typed = signInFields.matricula.trim();
      const number = typed === '' ? Number.NaN : Number(typed);
      const signedIn = await signIn({
        matricula: Number.isFinite(number) ? number : null,
        email: signInFields.email.trim(),
        ano_nascimento: signInFields.nascimento.trim(),
        senha: signInFields.senha,
        ...(askCode ? { code: signInFields.code } : {}),
      });
      startClean();
      setToken(session.token());
      setMember(signedIn);
      setSignInFields(EMPTY_SIGN_IN);
      setAskCode(false);
    } catch (failure) {
      if (failure instanceof CodeRequired) setAskCode(true);
      setError(messageOf(failure) || 'Não foi possível entrar.');
    } finally {
      setBusy(false);
    }
  };

  const submitRegistration = async (form: RegistrationForm) => {
    setBusy(true);
    setError('');
    try {
      const created = await register(form);
      startClean();
      setToken(session.token());
      setMember(created);
      setRegistering(false);
    } catch (failure) {
      setError(messageOf(failure) || 'Não foi possível criar a conta.');
    } finally {
      setBusy(false);
    }
  };

  const chatSignIn = async () => {
    setError('');
    try {
      await openExternal(chatSignInAddress());
    } catch (failure) {
      setError(messageOf(failure) || 'Não foi possível abrir o login do Discord.');
    }
  };

  if (!token && activeId !== 'especialidades') {
    return registering ? (
      <RegisterForm
        busy={busy}
        error={error}
        onSubmit={submitRegistration}
        onBack={() => {
          setRegistering(false);
          setError('');
        }}
      />
    ) : (
      <SignInForm
        fields={signInFields}
        onChange={setSignInFields}
        busy={busy}
        error={error}
        askCode={askCode}
        onSubmit={submitSignIn}
        onChatSignIn={chatSignIn}
        onVisitor={() => setActiveId('especialidades')}
        onRegister={() => {
          setRegistering(true);
          setError('');
        }}
      />
    );
  }

  if (token && !member) {
    return <SessionPending error={meError} onRetry={() => setMeAttempt((n) => n + 1)} signOut={signOut} />;
  }

  const shellMember = token ? member : null;
  if (shellMember && !shellMember.codigo_clube) {
    return <OnboardingScreen member={shellMember} onMember={setMember} signOut={signOut} />;
  }

  const active = moduleById(activeId);
  return (
    <div className="shell">
      <BusyOverlay records={records} />
      <Sidebar
        member={shellMember}
        modules={token ? modules : offered(null)}
        activeId={active.id}
        menuOpen={menuOpen}
        open={open}
        closeMenu={closeMenu}
        signOut={signOut}
      />
      {menuOpen && <div className="drawer-scrim" onClick={closeMenu} aria-hidden="true" />}
      <main className="workspace">
        <button type="button" className="menu-button" onClick={() => setMenuOpen(true)}>
          ☰ Menu
        </button>
        <div className="screen" key={`${active.id}:${refreshCounter}`}>
          <ModuleScreen
            module={active}
            member={shellMember}
            open={open}
            offered={token ? modules : offered(null)}
            catalogue={{ records: catalogue, view: catalogueView }}
          />
        </div>
      </main>
    </div>
  );
}
